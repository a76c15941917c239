// qiv/stringl/hex_escapes.h
//
// The small escape notation of the suite's texts: "\#hh" is the character with
// hexadecimal code hh, "\\" a single backslash.
#pragma once

#include <cstdint>

#include "qiv/platform/types.h"

namespace qiv {

// Decodes "\#hh" and "\\" left to right; any other "\" stays as it is. The
// two characters after "\#" are always consumed, whatever they hold (fewer at
// the end of the text); they are read as HexPairValue reads them.
String ProcessHexChars(const String& text);

// The value of a short hexadecimal text: leading blanks and a "$" in the
// first position are skipped, then digits 0-9, A-F, a-f (either case) are
// taken up to the first other character. "4z" gives 4, "" gives 0.
int32_t HexPairValue(const Char* chars, size_t count);

}  // namespace qiv
