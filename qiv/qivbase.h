// qiv/qivbase.h: every public header of the unit qivbase.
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
