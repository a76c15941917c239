// qiv/htmlsupport/html_text.h
//
// Counting the words of HTML text outside its tags.
#pragma once

#include <cstdint>

#include "qiv/platform/types.h"

namespace qiv {

// Counts the words of 2 or more characters outside tags, words being runs of
// characters that are not in WordSeps; a word counts only when a separator
// (a tag's closing ">" included) ends it. With skipNumbers, words starting
// with a digit are not counted. insideTag carries the tag state in and out,
// so text split over several calls (line by line) is counted correctly.
int32_t CountWordsHTML(const String& text, bool skipNumbers, bool& insideTag);

}  // namespace qiv
