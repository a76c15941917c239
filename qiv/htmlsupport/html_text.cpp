/*
 * Counts words of two or more characters outside angle-bracket tags, carrying the tag state
 * between calls.
 */
#include "qiv/htmlsupport/html_text.h"

#include "qiv/stringl/char_classes.h"
#include "qiv/stringl/words_and_tokens.h"

namespace qiv {

int32_t CountWordsHTML(const String& text, bool skipNumbers, bool& insideTag) {
  int32_t words = 0;
  int32_t wordLen = 0;
  Char first = 0;
  for (const Char c : text) {
    if (c == u'<') insideTag = true;
    if (c == u'>') insideTag = false;
    if (insideTag) continue;
    // Characters above 255 never count as separators, and a "<" is skipped rather than ending a
    // word.
    const bool separator = c <= 255 && WordSeps[c];
    if (!separator) {
      if (wordLen == 0) first = c;
      ++wordLen;
      continue;
    }
    if (wordLen >= 2 && !(skipNumbers && IsDigit(first))) ++words;
    wordLen = 0;
  }
  return words;
}

}  // namespace qiv
