// qiv/streams/number_scan.h
//
// Scanning numbers straight from a byte stream, without reading whole lines
// first. Both scanners start at the stream's current position, consume the
// byte that ends the number, and never fail: a stream holding no number
// gives 0. Number text is read independently of the process locale.
#pragma once

#include <cstdint>

#include "qiv/platform/streams.h"

namespace qiv {

// A signed decimal integer: skips blanks, LF and CR (not tabs), takes an
// optional "+" or "-", then digits; the first non-digit byte ends the number
// and is consumed. No digits give 0; the value wraps at 32 bits.
int32_t ScanStreamDecimal(TStream& stream);

// A floating-point number: skips leading blanks, tabs, LF and CR, takes an
// optional sign, digits, a decimal separator and (when allowExponent) an
// exponent "E[+|-]digits". decSepMode picks the separator: 1 ".", 2 ",",
// 3 either, anything else none. The byte that ends the number is consumed.
// No number gives 0; results are clamped to +-uc_MaxDouble and exponents
// beyond 4200 in magnitude are capped.
double ScanStreamFPNum(TStream& stream, bool allowExponent, int32_t decSepMode);

}  // namespace qiv
