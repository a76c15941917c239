// qiv/qivcolors/palette_tables.h
//
// Constant color tables: seven palettes of key colors for
// TColorArray::FillByInterpolation, and the framework's named colors. Each
// entry is a color value (red in the low byte); a non-zero top byte marks a
// system color or one of the special values "default" (20000000) and "none"
// (1FFFFFFF).
#pragma once

#include "qiv/platform/types.h"

namespace qiv {

// Dark violet through blue, cyan, green, yellow, orange and red to dark red.
extern const TBoundedArray<TColor, 0, 10> ColorArray_Rainbow;
// Three map-like palettes of land and water tones.
extern const TBoundedArray<TColor, 0, 10> ColorArray_Geo1;
extern const TBoundedArray<TColor, 0, 10> ColorArray_Geo2;
extern const TBoundedArray<TColor, 0, 10> ColorArray_Geo3;
// Red, yellow, green, cyan, blue, magenta and red again: a closed hue circle.
extern const TBoundedArray<TColor, 0, 6> ColorArray_Circle;
// Black, dark blue, violet, crimson, orange-red, yellow, white.
extern const TBoundedArray<TColor, 0, 6> ColorArray_MorgenStemning;
// Sixteen colors that are easy to tell apart, for discrete categories.
extern const TBoundedArray<TColor, 0, 15> ColorArray_Contrast;

// The framework's named colors: the 16 basic colors (black, maroon, green,
// olive, navy, purple, teal, gray, silver, red, lime, yellow, blue, fuchsia,
// aqua, white), money green, sky blue, cream and medium gray, then the 27
// system-color values in the alphabetical order of their names.
extern const TBoundedArray<TColor, 0, 46> PredefinedColors;

}  // namespace qiv
