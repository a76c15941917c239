// qiv/platform/types.h
//
// The basic value types every unit speaks in: UTF-16 text with 1-based
// positions, 8-bit text, the 80-bit extended real, colors, dynamic arrays, and
// the bounded arrays that keep constant tables indexable by their described
// ranges (an enumeration or an integer range such as 160..255).
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace qiv {

// A character and a string of the interface: UTF-16, positions 1-based.
using Char = char16_t;
using String = std::u16string;
// Bytes of the 8-bit code page (Windows-1252), one byte per character.
using ShortString = std::string;
// The x87 80-bit extended real on x86-64.
using Extended = long double;
// A color value: red in the low byte, then green, then blue; a non-zero top
// byte marks a system color.
using TColor = int32_t;

// A dynamic array of bytes.
using TBytes = std::vector<uint8_t>;
// A set of 8-bit character codes.
using TCharSet = std::bitset<256>;

// The ordinal of an enumeration value.
template <typename E>
constexpr int32_t Ord(E v) {
  return static_cast<int32_t>(v);
}

// A fixed array indexed from Lo to Hi inclusive, by integer or by enumeration
// ordinal, so that tables read as written: `uc_LnFactorial[1000]`,
// `HTMLLat1Entities[169]`. Out-of-range reads through At() give a default
// value; operator[] expects a valid index (the tables are constant data).
template <typename T, int Lo, int Hi>
struct TBoundedArray {
  static_assert(Hi >= Lo);
  // The first and last index, and the number of elements.
  static constexpr int Low = Lo;
  static constexpr int High = Hi;
  static constexpr std::size_t Count = static_cast<std::size_t>(Hi - Lo + 1);
  // The elements, Items[0] being the one at index Lo.
  std::array<T, Count> Items{};

  // The element at ix, which must lie in Lo..Hi.
  template <typename I>
  constexpr const T& operator[](I ix) const {
    return Items[static_cast<std::size_t>(static_cast<int>(ix) - Lo)];
  }
  // The element at ix for writing; ix must lie in Lo..Hi.
  template <typename I>
  constexpr T& operator[](I ix) {
    return Items[static_cast<std::size_t>(static_cast<int>(ix) - Lo)];
  }
  // The element at ix, or T{} when ix is outside Lo..Hi.
  template <typename I>
  constexpr T At(I ix) const {
    const int i = static_cast<int>(ix);
    return (i < Lo || i > Hi) ? T{} : Items[static_cast<std::size_t>(i - Lo)];
  }
  // Iteration over the elements from index Lo on.
  constexpr auto begin() const { return Items.begin(); }
  constexpr auto end() const { return Items.end(); }
  // The number of elements (Count).
  static constexpr std::size_t size() { return Count; }
};

// A table indexed by every value of an enumeration whose last value is Last.
template <typename T, typename E, E Last>
using TEnumArray = TBoundedArray<T, 0, static_cast<int>(Last)>;

}  // namespace qiv
