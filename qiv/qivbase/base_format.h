// qiv/qivbase/base_format.h
//
// The one number formatter every numeric text of the library passes through:
// fixed or scientific notation of an 80-bit value, exact to the last digit
// and independent of the process locale (the decimal point is always ".").
#pragma once

#include <cstdint>

#include "qiv/platform/types.h"

namespace qiv {

// The longest text BaseFormat returns.
inline constexpr int32_t kBaseFormatMaxLength = 255;

// Formats value in one of two notations, both correctly rounded to nearest
// (exact ties to even) from the exact binary value:
//  - decimals >= 0, fixed: ["-"] integer digits ["." decimals digits], padded
//    on the left with blanks to width; a longer text is not cut. Beyond 255
//    characters padding and decimals are cut off; a number whose sign and
//    integer digits exceed 255 characters gives 255 "*" instead. A width below
//    1 means no padding.
//  - decimals < 0, scientific: a sign position (blank or "-"), one digit, ".",
//    width - 9 mantissa digits, "E", the exponent sign and four exponent
//    digits, so that the text is exactly width characters long. Widths below 9
//    still give the point with no digits after it (9 characters); widths above
//    255 give 255 characters.
// Zero and -0 format without a minus sign. Not-a-number gives "NAN", the
// infinities "INF" and "-INF", right-aligned to width in both notations.
String BaseFormat(Extended value, int32_t width, int32_t decimals);

}  // namespace qiv
