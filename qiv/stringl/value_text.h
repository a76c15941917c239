// qiv/stringl/value_text.h
//
// Small texts from values: truth values in eight forms, elapsed seconds as
// clock text, a character repeated, and the position of a text in a list.
#pragma once

#include <cstdint>
#include <vector>

#include "qiv/platform/types.h"

namespace qiv {

// Truth value as text by mode: 0 "TRUE"/"FALSE", 1 "T"/"F", 2 ".T."/".F.",
// 3 "1"/"0", 4 "-1"/"0", 5 "FF"/"00", 6 "YES"/"NO", 7 "GOOD"/"BAD"; any other
// mode gives the mode 0 texts.
String BoolToStr(bool value, int32_t mode);

// ifTrue when value is true, else ifFalse.
String BinString(bool value, const String& ifTrue, const String& ifFalse);

// count copies of c, count clamped to 1..255.
String MultiChar(Char c, int32_t count);

// 1-based index of the first entry equal to text (case-sensitive), 0 if none.
int32_t StringIx(const String& text, const std::vector<String>& list);
// As above; without caseSensitive both sides are compared in ASCII lower case.
int32_t StringIx(const String& text, bool caseSensitive, const std::vector<String>& list);

// Elapsed seconds as clock text (negative or not-a-number seconds count as 0):
// 0 "01:02:03.25", 1 "01:02:03", 2 " 1h02", 3 " 1h02'03" and a closing
// double quote, 4 "01:02", 5 the 12-hour " 1:02a" / " 1:02p". Any other
// format gives "". Hours wider than two digits widen the text.
String TimeString(double seconds, uint8_t format);

}  // namespace qiv
