// qiv/stringl/replacing.h
//
// Replacing and removing characters and substrings.
#pragma once

#include "qiv/platform/types.h"

namespace qiv {

// Every oldChar replaced by newChar.
String ReplaceCharInString(const String& text, Char oldChar, Char newChar);

// Every occurrence of oldText replaced by newText, left to right; the search
// resumes after the inserted text, so "a" -> "aa" terminates. With ignoreCase
// the matching is ASCII case-insensitive and the rest keeps its case. An
// empty oldText changes nothing.
String ReplaceStringInString(const String& text, const String& oldText, const String& newText,
                             bool ignoreCase);

// Every occurrence of c removed.
String RemoveCharInString(const String& text, Char c);

// Every character with code 0..31 removed.
String RemoveControlChars(const String& text);

}  // namespace qiv
