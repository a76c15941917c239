// qiv/qivbase/short_string.h
//
// TShortStr<Cap>: an 8-bit string of at most Cap characters stored in place,
// the entry type of the constant name tables. The bytes are Latin-1;
// ToString() gives the UTF-16 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qiv/platform/types.h"

namespace qiv {

// See the top of this header.
template <std::size_t Cap>
struct TShortStr {
  static_assert(Cap <= 255);
  static constexpr std::size_t Capacity = Cap;  // the most bytes it holds
  uint8_t Len = 0;                              // the bytes in use
  char Data[Cap + 1] = {};                      // the bytes, zero after Len

  constexpr TShortStr() = default;
  // From a literal of at most Cap bytes; a longer literal does not compile in a
  // constant table (the capacity is part of the table's type).
  template <std::size_t N>
  consteval TShortStr(const char (&s)[N]) {  // NOLINT: implicit for table literals
    static_assert(N - 1 <= Cap, "text longer than the capacity");
    for (std::size_t i = 0; i + 1 < N; ++i) Data[i] = s[i];
    Len = static_cast<uint8_t>(N - 1);
  }
  // The number of bytes.
  constexpr std::size_t Length() const { return Len; }
  // The bytes as a view.
  constexpr std::string_view View() const { return {Data, Len}; }
  // View(), by conversion.
  constexpr operator std::string_view() const { return View(); }  // NOLINT
  // The text as UTF-16 (Latin-1 bytes map to the same code points).
  String ToString() const {
    String s(Len, u'\0');
    for (std::size_t i = 0; i < Len; ++i) s[i] = static_cast<uint8_t>(Data[i]);
    return s;
  }
  // Whether the bytes equal other's.
  constexpr bool operator==(std::string_view other) const { return View() == other; }
};

}  // namespace qiv
