// qiv/platform.h
//
// The layer between the library and the system: the object model (TObject,
// TPersistent with Assign, TComponent with an owner), the exception family,
// UTF-16 text and the Windows-1252 code page, streams (memory, file, string and
// standard-stream adapters), 8-bit text files, string lists, variants, file
// names and file utilities, the process-wide random generator, and the drawing
// surface: canvas, pen, brush, fonts rendered with FreeType, bitmaps saved as
// PNG or BMP, the printer that writes PDF or PNG pages, the screen's fonts and
// the save dialog with its replaceable backend. The other units call the
// system only through it.
//
// This header includes every public header of the unit.
#pragma once

#include "qiv/platform/bitmap.h"
#include "qiv/platform/canvas.h"
#include "qiv/platform/cpu_services.h"
#include "qiv/platform/dib.h"
#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_save_dialog.h"
#include "qiv/platform/file_utils.h"
#include "qiv/platform/graphics_types.h"
#include "qiv/platform/image_files.h"
#include "qiv/platform/object.h"
#include "qiv/platform/printer.h"
#include "qiv/platform/random.h"
#include "qiv/platform/screen.h"
#include "qiv/platform/streams.h"
#include "qiv/platform/string_list.h"
#include "qiv/platform/text.h"
#include "qiv/platform/text_file.h"
#include "qiv/platform/types.h"
#include "qiv/platform/variant.h"
