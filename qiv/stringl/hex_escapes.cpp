#include "qiv/stringl/hex_escapes.h"

#include <algorithm>

#include "qiv/stringl/char_classes.h"

namespace qiv {

int32_t HexPairValue(const Char* chars, size_t count) {
  size_t i = 0;
  while (i < count && chars[i] == u' ') ++i;
  if (i == 0 && count > 0 && chars[0] == u'$') i = 1;
  uint32_t value = 0;  // wraps for absurdly long input instead of overflowing
  for (; i < count && IsHexChar(chars[i]); ++i) {
    const Char c = chars[i];
    const uint32_t digit = IsDigit(c) ? c - u'0' : (c | 0x20) - u'a' + 10;
    value = value * 16 + digit;
  }
  return static_cast<int32_t>(value & 0x7FFFFFFF);
}

String ProcessHexChars(const String& text) {
  String out;
  out.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const Char c = text[i];
    if (c == u'\\' && i + 1 < n && text[i + 1] == u'#') {
      // The two characters after "\#" are consumed even when they are not
      // hexadecimal digits; at the end of the text only what is there.
      const size_t count = std::min<size_t>(2, n - (i + 2));
      out += static_cast<Char>(HexPairValue(text.data() + i + 2, count));
      i += 2 + count;
    } else if (c == u'\\' && i + 1 < n && text[i + 1] == u'\\') {
      out += u'\\';
      i += 2;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace qiv
