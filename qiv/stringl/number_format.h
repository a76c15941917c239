// qiv/stringl/number_format.h
//
// Numbers as text with the suite's width conventions: fixed or scientific
// fields of a given width (strff), an explicit plus sign, a fixed field that
// turns scientific outside its value range (FormatData), and formatting by
// significant digits. Every routine rests on BaseFormat and is exact to the
// last digit; none raises.
#pragma once

#include <cstdint>

#include "qiv/platform/types.h"

namespace qiv {

// The decimals value that asks strff for scientific notation with a
// two-digit exponent.
inline constexpr int32_t kStrffScientific = -2;

// Fixed text of value with `decimals` digits, right-aligned in |width|
// characters (never cut), or, for decimals = -2, scientific text exactly
// |width| characters wide with a two-digit exponent (" 1.500E+12"); an
// exponent of three or more digits gives a row of "*" instead. A negative
// width fills with zeros instead of blanks ("-0003.50"). Other negative
// decimals give BaseFormat's four-digit exponent form.
String strff(Extended value, int32_t width, int32_t decimals);

// As strff, with a "+" before values >= 0: it takes the place of the blank in
// front of the number or of a leading fill zero, else it is prepended.
String strffForcePlus(Extended value, int32_t width, int32_t decimals);

// Fixed text with `decimals` digits (0..8) while |value| fits nine digits in
// all and is at least one unit of the last decimal (zero always fits);
// otherwise, and for decimals outside 0..8, strff(value, width + 6, -2).
String FormatData(double value, int32_t width, int32_t decimals);

// The value with `sig` significant digits: fixed text right-aligned in width
// when it fits, else scientific text of at least sig + 6 characters. Integer
// digits beyond sig are shown, not rounded away. A sig below 1 takes the same
// steps (zero then comes out in the four-digit exponent form).
String SigDigStr(double value, int32_t width, int32_t sig);
// As above; with strip, leading and trailing blanks are removed.
String SigDigStr(double value, int32_t width, int32_t sig, bool strip);

// The shortest text with `sig` significant digits (sig clamped to 2..16):
// fixed without padding for 0.1 < |value| < 10^(sig-1), scientific with sig
// digits otherwise.
String AutoFormatData(double value, int32_t sig);

}  // namespace qiv
