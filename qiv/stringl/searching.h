// qiv/stringl/searching.h
//
// Counting and finding characters and substrings, and testing a text against
// a character set. Positions are 1-based; 0 means "not found".
#pragma once

#include <cstdint>

#include "qiv/platform/types.h"

namespace qiv {

// Non-overlapping occurrences of sub in text, left to right; without
// caseSensitive both are compared in ASCII lower case. An empty sub gives 0.
int32_t CountStringInString(const String& sub, const String& text, bool caseSensitive);

// Occurrences of c in text; without caseSensitive in ASCII upper case.
int32_t CountCharInString(Char c, const String& text, bool caseSensitive);

// Position of the n-th non-overlapping occurrence of sub in text, searching
// from start (below 1 counts as 1); 0 when there are fewer, when n <= 0 or sub
// is empty. With ignoreCase the comparison is in ASCII lower case.
int32_t NumberedPos(const String& sub, const String& text, int32_t start, int32_t n,
                    bool ignoreCase);

// Start of the last non-overlapping occurrence found scanning left to right
// ("aa" in "aaa" gives 1); 0 if none.
int32_t PosLast(const String& sub, const String& text);

// Position of the first non-blank character; 0 for an empty or all-blank text.
int32_t FindFirstNonBlank(const String& text);

// True when text is not empty and every character equals c.
bool TestAllChar(const String& text, Char c);

// The character set of the next two routines is a text of its members in
// which "//dig", "//lc", "//uc", "//31dwn" (codes 0..31) and "//128up" (codes
// 128..255) stand for their characters. Only codes 0..255 can be members:
// characters above 255, in the set or in the text, are never members.

// True when some character of text is in the set; false for an empty text.
bool StringContains(const String& text, const String& charSet);
// True when some character of text is not in the set; false for an empty text.
bool StringContainsOtherThan(const String& text, const String& charSet);

// Equality ignoring case under the locale-aware case mapping.
bool EqualAnsiStrings(const String& a, const String& b);

}  // namespace qiv
