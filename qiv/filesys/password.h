// qiv/filesys/password.h
//
// Pronounceable random passwords: alternating consonants and vowels with two
// digits after the sixth character. Every choice is drawn from the operating
// system's secure generator (SecureRandom), not from the process-wide one:
// passwords neither depend on nor advance RandSeed, so processes started
// together do not share passwords and a password does not reveal a seed.
#pragma once

#include <cstdint>
#include <functional>

#include "qiv/platform/types.h"

namespace qiv {

// Len (clamped to 4..14) letters, an odd length starting with a vowel, then
// consonant-vowel pairs; two digits 00..99 are inserted after the sixth
// letter (appended to shorter passwords), so the result has Len + 2
// characters.
String InventPassword(int32_t Len);

// InventPassword(Len), then over the first Len characters: with MixedCase
// each lower-case letter becomes upper case with probability 1/2; afterwards,
// with WithSpecials, each character is replaced with probability 1/5 by one of
// "_!$%#=" or a digit (special 6 in 16, digit 10 in 16).
String InventPassword(int32_t Len, bool MixedCase, bool WithSpecials);

namespace detail {

// A uniform draw in 0..n-1.
using TPasswordDraw = std::function<uint32_t(uint32_t n)>;

// InventPassword with its choices taken from draw, so that the pattern can
// be checked with a known sequence.
String InventPassword(int32_t Len, bool MixedCase, bool WithSpecials, const TPasswordDraw& draw);

}  // namespace detail

}  // namespace qiv
