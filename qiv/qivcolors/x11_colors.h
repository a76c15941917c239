// qiv/qivcolors/x11_colors.h
//
// The X11 color set: 145 color values indexed 0 to 144 in the alphabetical
// order of the color names (0 alice blue, 7 black, 144 yellow green; 136 to
// 139 are the web variants of gray, green, maroon and purple).
#pragma once

#include "qiv/platform/types.h"

namespace qiv {

// The colors, indexed as above.
extern const TBoundedArray<TColor, 0, 144> X11Colors;

}  // namespace qiv
