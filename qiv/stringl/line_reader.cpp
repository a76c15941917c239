/*
 * Reads one line at a time from an in-memory text: ReadLnString walks from the caller's 1-based
 * position, keeps printable characters, and asks EndsLine whether a control character closes the
 * line under the chosen mode.
 */
#include "qiv/stringl/line_reader.h"

#include <algorithm>

namespace qiv {
namespace {

constexpr Char kLF = 10;
constexpr Char kCR = 13;

bool EndsLine(Char c, Char previous, int32_t mode) {
  switch (mode) {
    case 0:
      return c == kLF;
    case 1:
      return c == kCR;
    case 2:
      return c == kLF || c == kCR;
    case 3:
      return c == kCR && previous == kLF;
    case 4:
      return c == kLF && previous == kCR;
    default:
      return false;
  }
}

}  // namespace

String ReadLnString(const String& text, int32_t& position, bool& atEnd, int32_t lineEndMode) {
  atEnd = false;
  String line;
  const int64_t size = static_cast<int64_t>(text.size());
  int64_t p = std::max<int64_t>(position, 1);
  Char previous = 0;
  while (p <= size) {
    const Char c = text[static_cast<size_t>(p - 1)];
    ++p;
    if (c >= 32) {
      line += c;
    } else if (EndsLine(c, previous, lineEndMode)) {
      break;
    }
    // previous tracks printable characters too, so modes 3 and 4 need the two control characters
    // side by side.
    previous = c;
  }
  position = static_cast<int32_t>(std::min<int64_t>(p, INT32_MAX));
  atEnd = p > size;
  return line;
}

}  // namespace qiv
