/*
 * Case changes, reversal and the abbreviation test, each made in one pass over the characters of a
 * UTF-16 string.
 */
#include "qiv/stringl/case_and_order.h"

#include <algorithm>

#include "qiv/platform/text.h"
#include "qiv/stringl/char_classes.h"

namespace qiv {

String ChangeCase(const String& text) {
  String s = text;
  // A character that AnsiUpCase leaves unchanged is lower-cased, so "a" gives "A", "B" gives "b",
  // and "-" stays.
  for (Char& c : s) c = AnsiUpCase(c) == c ? AnsiLoCase(c) : AnsiUpCase(c);
  return s;
}

String CapitalizeString(const String& text) {
  String s = text;
  bool wordStart = true;
  for (Char& c : s) {
    // Codes above 127 continue or start a word like letters; the test shows UpCase leaving "ü"
    // unchanged.
    if (IsLetter(c) || c > 127) {
      if (wordStart) c = UpCase(c);
      wordStart = false;
    } else if (IsDigit(c)) {
      wordStart = false;
    } else {
      wordStart = true;
    }
  }
  return s;
}

String ReverseString(const String& text) {
  return String(text.rbegin(), text.rend());
}

bool IsAbbreviation(const String& text) {
  int32_t longestRun = 0;
  int32_t run = 0;
  int32_t lowerAndDigits = 0;
  for (Char c : text) {
    if (c >= u'A' && c <= u'Z') {
      longestRun = std::max(longestRun, ++run);
    } else {
      run = 0;
      if ((c >= u'a' && c <= u'z') || IsDigit(c)) ++lowerAndDigits;
    }
  }
  // "PhD" has a longest run of 1, so it is false; "USB-Stick" has a run of 3 against 4 lower-case
  // letters, so it is also false.
  return longestRun >= 2 && lowerAndDigits < longestRun;
}

}  // namespace qiv
