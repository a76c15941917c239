// qiv/stringl/trimming.h
//
// Trimming blanks and characters, fitting text to a width, and making sure a
// text begins or ends with a character. A blank is the space (code 32) only.
// The empty text gives the empty text everywhere.
#pragma once

#include <cstdint>

#include "qiv/platform/types.h"

namespace qiv {

// Leading and trailing blanks removed; an all-blank text gives "".
String StripLTBlanks(const String& text);
// Leading blanks removed, but never the last character (all blanks give " ").
String StripLeadingBlanks(const String& text);
// Trailing blanks removed, but never the first character (all blanks give " ").
String StripTrailingBlanks(const String& text);
// All leading occurrences of c removed; a text made only of c gives "".
String StripLeadingChars(Char c, const String& text);
// Trailing occurrences of c removed, keeping at least the first character.
String StripTrailingChars(Char c, const String& text);

// Blanks appended up to width, or the first width characters.
String LeftString(const String& text, uint8_t width);
// Blanks prepended up to width, or the first width characters.
String RightString(const String& text, uint8_t width);
// Centred in width (the odd blank goes after), or the first width characters.
String CenterString(const String& text, uint8_t width);
// The first maxLength - 2 characters and ".." when the text is longer than
// maxLength (maxLength below 2 gives ".."); otherwise the text.
String AbbrevString(const String& text, int32_t maxLength);

// "\" appended unless the text is empty or already ends with it.
String EnsureTrailingBkSlash(const String& text);
// c appended unless the text is empty or already ends with c.
String EnsureTrailingChar(Char c, const String& text);
// c prepended unless the text is empty or already begins with c.
String EnsureLeadingChar(Char c, const String& text);

}  // namespace qiv
