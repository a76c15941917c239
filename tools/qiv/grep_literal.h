// Finding a byte literal in large blocks fast, for the grep line filter. Two
// of the literal's bytes, the rarest ones in ordinary text, are compared at
// thirty-two text positions at once (AVX2, checked at run time); only where
// both agree is the whole literal compared. On text where the pair is rare
// this reads the block at memory speed. Without AVX2 (or with the portable
// kernels forced) the C library's search does the work.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qiv::tool {

class LiteralFinder {
 public:
  LiteralFinder() = default;
  // needle: the bytes to find (not empty). With foldCase the ASCII letters of
  // needle must be lower-case, and "A".."Z" in the text match them as well.
  LiteralFinder(std::string needle, bool foldCase);

  // The offset of the first occurrence in text at or after from, or npos.
  size_t Find(std::string_view text, size_t from) const;
  // True when the needle stands at text[at..].
  bool At(std::string_view text, size_t at) const;
  const std::string& Needle() const { return FNeedle; }

 private:
  bool SameAt(const uint8_t* p) const;
  size_t FindPortable(const uint8_t* s, size_t n, size_t from) const;
#if defined(__x86_64__)
  size_t FindAvx2(const uint8_t* s, size_t n, size_t from) const;
#endif

  std::string FNeedle;
  std::string FOr;  // per needle byte: 0x20 where a letter is folded, else 0
  bool FFold = false;
  size_t FOff1 = 0, FOff2 = 0;  // the two bytes compared first
};

// Finding the next byte out of a set of ASCII bytes, thirty-two positions at a
// time where the processor has AVX2 (two nibble-table look-ups per step).
class ByteSetFinder {
 public:
  ByteSetFinder() = default;
  // set: the bytes to find; members from 0x80 on are left out.
  explicit ByteSetFinder(const std::bitset<256>& set);
  // The offset of the first member in text at or after from, or npos.
  size_t Find(std::string_view text, size_t from) const;

 private:
  size_t FindPortable(const uint8_t* s, size_t n, size_t from) const;
#if defined(__x86_64__)
  size_t FindAvx2(const uint8_t* s, size_t n, size_t from) const;
#endif
  std::bitset<128> FIn;
  // Bit h of FLo[l] is set when byte 16 * h + l is a member; FHi[h] = 1 << h.
  uint8_t FLo[16] = {}, FHi[16] = {};
};

// True when no byte of set is among the most frequent bytes of ordinary text
// (blank, e, t, a, o ...), so that a search for the set skips much text.
bool RareInText(const std::bitset<256>& set);

// The number of '\n' bytes in text.
size_t CountNewlines(std::string_view text);

// True when every byte of text is below 0x80.
bool IsAscii(std::string_view text);

}  // namespace qiv::tool
