// qiv/qivcolors/color_array_file.h
//
// The line parsers of the color array's text file form, which
// TColorArray::ReadFromOpenTextFile uses and the fuzz target calls directly.
// Lines are the text of one file line without its line end.
#pragma once

#include <cstdint>

#include "qiv/platform/types.h"

namespace qiv::detail {

// The first line: two decimal integers, each optionally signed, preceded by
// blanks (or tabs and other control characters) and followed by one of them
// or the end of the line; the rest of the line is ignored. False, with first and last untouched,
// when the line does not start that way or a number leaves the 32-bit range.
bool ParseColorFileHeader(const String& line, int32_t& first, int32_t& last);

// A color line: leading blanks skipped, a "$" as the line's very first
// character skipped, then hexadecimal digits up to the first other
// character. No digits give 0 (black).
TColor ParseColorFileLine(const String& line);

}  // namespace qiv::detail
