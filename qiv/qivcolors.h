// qiv/qivcolors.h
//
// Colors: arithmetic on color values (interpolation, inversion, gray values,
// distances, random colors), conversions to and from hexadecimal text, HSI,
// CMY and CMYK and light wavelengths, the X11 color set, the predefined
// palettes, and TColorArray with interpolated fills and its text file form.
//
// This header includes every public header of the unit.
#pragma once

#include "qiv/qivcolors/color_arith.h"
#include "qiv/qivcolors/color_array.h"
#include "qiv/qivcolors/color_convert.h"
#include "qiv/qivcolors/palette_tables.h"
#include "qiv/qivcolors/unit_lifecycle.h"
#include "qiv/qivcolors/x11_colors.h"
