// qiv/qivbase.h
//
// The shared vocabulary of the suite and the chart overlays: array and record
// types, the event and callback types, the error classes EQIVError and its
// per-unit descendants, the progress and abort hooks, the enumerated settings
// with their XML names and the XML value encodings, the language tables, the
// base number formatter, and the models of text labels, date/time labels and
// crosshairs that charts draw over their plots (the text label with its XML
// form), with the drawing of plot marks, frames and bitmaps.
//
// This header includes every public header of the unit.
#pragma once

#include "qiv/qivbase/base_format.h"
#include "qiv/qivbase/crosshair.h"
#include "qiv/qivbase/dt_label.h"
#include "qiv/qivbase/enums.h"
#include "qiv/qivbase/errors.h"
#include "qiv/qivbase/hooks.h"
#include "qiv/qivbase/language_tables.h"
#include "qiv/qivbase/marks.h"
#include "qiv/qivbase/short_string.h"
#include "qiv/qivbase/text_label.h"
#include "qiv/qivbase/types.h"
#include "qiv/qivbase/unit_lifecycle.h"
#include "qiv/qivbase/xml_element_reader.h"
#include "qiv/qivbase/xml_encoding.h"
#include "qiv/qivbase/xml_names.h"
#include "qiv/qivbase/xml_value_scan.h"
