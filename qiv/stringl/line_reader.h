// qiv/stringl/line_reader.h
//
// Reading a text line by line with a selectable line end, the string
// counterpart of the stream line reader.
#pragma once

#include <cstdint>

#include "qiv/platform/types.h"

namespace qiv {

// Reads one line from text starting at the 1-based position (below 1 counts
// as 1) and advances position past every character consumed. Characters of
// code 32 and above form the line; every control character (tab included) is
// dropped and may end the line by lineEndMode: 0 LF, 1 CR, 2 CR or LF, 3 CR
// right after LF, 4 LF right after CR, any other value never. The character
// that ends the line is consumed. atEnd tells whether the position has passed
// the end of the text.
String ReadLnString(const String& text, int32_t& position, bool& atEnd, int32_t lineEndMode);

}  // namespace qiv
