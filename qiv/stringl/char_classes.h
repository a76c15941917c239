// qiv/stringl/char_classes.h
//
// One-character tests: digits, ASCII letters, hexadecimal digits and German
// umlauts. Characters outside the tested ranges simply give false.
#pragma once

#include "qiv/platform/types.h"

namespace qiv {

// True for "0".."9".
constexpr bool IsDigit(Char c) {
  return c >= u'0' && c <= u'9';
}

// True for "A".."Z" and "a".."z".
constexpr bool IsLetter(Char c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// True for "0".."9", "A".."Z" and "a".."z".
constexpr bool IsDigitLetter(Char c) {
  return IsDigit(c) || IsLetter(c);
}

// True for "0".."9", "A".."F" and "a".."f".
constexpr bool IsHexChar(Char c) {
  return IsDigit(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// True for one of the seven characters äöüÄÖÜß.
constexpr bool IsUmlaut(Char c) {
  return c == u'ä' || c == u'ö' || c == u'ü' || c == u'Ä' || c == u'Ö' || c == u'Ü' || c == u'ß';
}

}  // namespace qiv
