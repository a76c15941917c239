// qiv/stringl/words_and_tokens.h
//
// Words separated by the process-wide separator set WordSeps, fields split at
// a delimiter, and tokens.
#pragma once

#include <cstdint>

#include "qiv/platform/types.h"
#include "qiv/qivbase/types.h"

namespace qiv {

// The word-separator character codes that CountWords and
// ExtractWordFromString read on every call. Callers may change it; it is
// shared by the whole process (not thread-safe). Characters above code 255
// are never separators.
extern TCharSet WordSeps;

// The initial WordSeps: NUL, LF, CR, space, " # % ' ( ) * + , - . / : ; < = >
// [ \ ] { }.
TCharSet DefaultWordSeps();

// Words of two or more characters that a separator ends (a word at the very
// end of the text is not counted): "ab cd" gives 1, "ab cd " gives 2.
int32_t CountWords(const String& text);

// The word around position (1-based), or the separator character itself when
// position holds one; "" when position is outside the text.
String ExtractWordFromString(const String& text, int32_t position);
// As above, also giving the first and last position of the result (both 0
// when position is outside the text).
String ExtractWordFromString(const String& text, int32_t position, int32_t& start, int32_t& end);

// Field number index (0-based) of text split at delimiter; "" when the field
// is empty or missing, for a negative index, an empty text or delimiter.
String ExtractSubString(const String& text, int32_t index, const String& delimiter);

// The most tokens Tokenize produces; the last one holds the whole remainder.
inline constexpr int32_t kMaxTokens = 100;

// Splits text at delimiter into tokens (resized to the count) and returns the
// count, at most 100: the 100th token holds the rest, delimiters included. A
// text without the delimiter, or an empty delimiter, gives one token.
int32_t Tokenize(const String& text, const String& delimiter, TStrArray& tokens);
// As above, but a delimiter right after escapeChar does not split; in each
// token a doubled escapeChar then becomes one, and escapeChar + delimiter
// becomes the delimiter.
int32_t Tokenize(const String& text, const String& delimiter, Char escapeChar, TStrArray& tokens);

}  // namespace qiv
