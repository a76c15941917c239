// Locating bytes that are not UTF-8.
#include "tools/qiv/utf8_input.h"

#include <cstdio>

#include "qiv/platform/text.h"

namespace qiv::tool {

// Scans text for byte sequences that are not UTF-8, tracking lines and columns, and records where
// the first one stands and how many there are. ASCII bytes are stepped over directly. Every other
// byte goes through DecodeUtf8At, whose length tells how far to move on. DescribeNonUtf8 then
// turns the recorded fault into a one-line message.
bool FindNonUtf8(std::string_view text, Utf8Fault& fault) {
  Utf8Fault found;
  size_t line = 1, column = 1;
  for (size_t i = 0; i < text.size();) {
    // Plain ASCII runs are the common case; they need no decoding.
    const auto b = static_cast<uint8_t>(text[i]);
    if (b < 0x80) {
      if (b == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
      ++i;
      continue;
    }
    uint32_t cp = 0;
    // A negative length marks a broken sequence; its magnitude is still the number of bytes to
    // skip.
    const int len = DecodeUtf8At(text, i, cp);
    // The post-increment compares the old count, so the position and byte are stored only for the
    // first broken sequence while every one is counted.
    if (len < 0 && found.Count++ == 0) {
      found.Line = line;
      found.Column = column;
      found.Byte = b;
    }
    // Each decoded or broken sequence counts as one column; for example, a two-byte "é" moves the
    // column by 1.
    ++column;
    i += static_cast<size_t>(len > 0 ? len : -len);
  }
  // With no fault found, the caller's fault is left untouched.
  if (found.Count == 0) return false;
  fault = found;
  return true;
}

std::string DescribeNonUtf8(const Utf8Fault& fault) {
  char byte[8];
  // "0x" plus two hex digits and the terminator take 5 of the 8 bytes.
  std::snprintf(byte, sizeof byte, "0x%02X", fault.Byte);
  return "line " + std::to_string(fault.Line) + ", column " + std::to_string(fault.Column) +
         ": byte " + byte + " is not UTF-8";
}

}  // namespace qiv::tool
