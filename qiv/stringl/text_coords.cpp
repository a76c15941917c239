#include "qiv/stringl/text_coords.h"

namespace qiv {

bool TextLineCoords(const String& text, int32_t position, int32_t& line, int32_t& column) {
  line = 0;
  column = 0;
  if (position < 1 || static_cast<size_t>(position) > text.size() + 1) return false;
  const size_t target = static_cast<size_t>(position) - 1;
  size_t lineStart = 0;
  int32_t lineNo = 1;
  for (size_t i = 0; i < target; ++i) {
    const Char c = text[i];
    // The LF of a CR LF pair ends the line together with the CR.
    const bool ends = c == u'\n' || (c == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'));
    if (ends) {
      ++lineNo;
      lineStart = i + 1;
    }
  }
  line = lineNo;
  column = static_cast<int32_t>(target - lineStart) + 1;
  return true;
}

}  // namespace qiv
