// qiv/stringl/case_and_order.h
//
// Case changes, reversal and the abbreviation test.
#pragma once

#include "qiv/platform/types.h"

namespace qiv {

// Letters swap case under the locale-aware mapping; other characters stay.
String ChangeCase(const String& text);

// The first letter of each word in upper case (ASCII mapping), the rest as it
// was. Letters are A-Z, a-z and every code above 127; a digit continues a
// word, any other character starts a new one ("hello-world 2nd" gives
// "Hello-World 2nd").
String CapitalizeString(const String& text);

// The characters in reverse order.
String ReverseString(const String& text);

// True when the longest run of capitals A-Z is at least 2 and longer than the
// count of lower-case ASCII letters and digits in the text ("NASA", not "PhD").
bool IsAbbreviation(const String& text);

}  // namespace qiv
