// The check that text the tool reads as UTF-8 is UTF-8, so that a byte that
// is not is reported where it stands instead of turning into U+FFFD unseen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qiv::tool {

// Where a text first stops being UTF-8, and how often it does.
struct Utf8Fault {
  size_t Line = 0;    // 1-based; lines end with LF
  size_t Column = 0;  // 1-based, in characters
  uint8_t Byte = 0;   // the first byte of the broken sequence
  size_t Count = 0;   // broken sequences in the whole text (each becomes one U+FFFD)
};

// Finds the byte sequences of text that are not UTF-8; false when there is
// none (fault then untouched).
bool FindNonUtf8(std::string_view text, Utf8Fault& fault);

// "line L, column C: byte 0xXX is not UTF-8".
std::string DescribeNonUtf8(const Utf8Fault& fault);

}  // namespace qiv::tool
