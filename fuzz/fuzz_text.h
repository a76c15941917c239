// Turns fuzz bytes into library text. Bytes from 0xF0 on become characters
// above 255, so that both sides of the 8-bit tables are reached.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qiv/platform/types.h"

namespace qiv::fuzz {

inline String ToText(const uint8_t* data, size_t size) {
  String s(size, u' ');
  for (size_t i = 0; i < size; ++i) {
    s[i] = data[i] >= 0xF0 ? static_cast<Char>(0x2000 + data[i]) : data[i];
  }
  return s;
}

// The layout of the matcher's inputs: one flag byte, the pattern up to the
// first 0x0A byte, then the text (empty when there is no 0x0A). False for an
// empty input.
struct PatternInput {
  uint8_t Flags = 0;
  String Pattern;
  String Text;
};
inline bool SplitPatternInput(const uint8_t* data, size_t size, PatternInput& in) {
  if (size == 0) return false;
  in.Flags = data[0];
  ++data, --size;
  size_t patternSize = 0;
  while (patternSize < size && data[patternSize] != 0x0A) ++patternSize;
  in.Pattern = ToText(data, patternSize);
  in.Text = patternSize < size ? ToText(data + patternSize + 1, size - patternSize - 1) : String();
  return true;
}

}  // namespace qiv::fuzz
