// qiv/stringl/text_coords.h
//
// Line and column of a character position in a multi-line text.
#pragma once

#include <cstdint>

#include "qiv/platform/types.h"

namespace qiv {

// Sets line and column (both 1-based) of the 1-based position in text, where
// lines end at LF, at CR, or at a CR LF pair (one line end). A line end
// belongs to the line it ends: its column is one past the line's last
// character (for CR LF, the LF is one further). position may be one past the
// end of the text (the place after the last character). Returns false, with
// line and column 0, for a position outside 1..length + 1.
bool TextLineCoords(const String& text, int32_t position, int32_t& line, int32_t& column);

}  // namespace qiv
