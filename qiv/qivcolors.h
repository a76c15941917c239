// qiv/qivcolors.h: every public header of the unit qivcolors.
#pragma once

#include "qiv/qivcolors/color_arith.h"
#include "qiv/qivcolors/color_array.h"
#include "qiv/qivcolors/color_convert.h"
#include "qiv/qivcolors/palette_tables.h"
#include "qiv/qivcolors/unit_lifecycle.h"
#include "qiv/qivcolors/x11_colors.h"
