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

}  // namespace qiv::fuzz
