/*
 * Finds words bounded by the process-wide WordSeps set, pulls single fields out of text by
 * delimiter, and splits text into tokens. Both Tokenize forms share SplitTokens, which cuts only
 * where a predicate accepts a delimiter position. The escaping form passes a predicate that tracks
 * where the current token starts, then unescapes each token.
 */
#include "qiv/stringl/words_and_tokens.h"

#include "qiv/platform/text.h"
#include "qiv/stringl/replacing.h"

namespace qiv {

TCharSet DefaultWordSeps() {
  TCharSet s;
  for (int c : {0, 10, 13, 32, 34, 35, 37, 39, 58, 59, 60, 61, 62, 91, 92, 93, 123, 125}) {
    s.set(static_cast<size_t>(c));
  }
  // Codes 40 to 47 fill in the run from "(" to "/".
  for (int c = 40; c <= 47; ++c) s.set(static_cast<size_t>(c));
  return s;
}

// Set during static initialization, so it holds the default set before main runs.
TCharSet WordSeps = DefaultWordSeps();

namespace {

bool IsWordSep(Char c) {
  // The c <= 255 test comes first, so characters above 255 never reach the set lookup and are
  // never separators.
  return c <= 255 && WordSeps.test(c);
}

}  // namespace

int32_t CountWords(const String& text) {
  // run counts the characters since the last separator. A word counts only when a separator ends a
  // run of two or more, so "a b " gives 0 and a run still open at the end is dropped.
  int32_t words = 0;
  int32_t run = 0;
  for (Char c : text) {
    if (IsWordSep(c)) {
      if (run >= 2) ++words;
      run = 0;
    } else {
      ++run;
    }
  }
  return words;
}

String ExtractWordFromString(const String& text, int32_t position, int32_t& start, int32_t& end) {
  start = 0;
  end = 0;
  if (position < 1 || static_cast<size_t>(position) > text.size()) return String();
  const size_t p = static_cast<size_t>(position) - 1;
  // Example: in "hello big world", position 6 holds the blank, which is returned alone with start
  // = end = 6.
  if (IsWordSep(text[p])) {
    start = end = position;
    return String(1, text[p]);
  }
  // Position 8 (the "i" of "big") widens left to index 6 and right to index 8, giving "big" with
  // start 7 and end 9.
  size_t first = p;
  while (first > 0 && !IsWordSep(text[first - 1])) --first;
  size_t last = p;
  while (last + 1 < text.size() && !IsWordSep(text[last + 1])) ++last;
  start = static_cast<int32_t>(first + 1);
  end = static_cast<int32_t>(last + 1);
  return text.substr(first, last - first + 1);
}

String ExtractWordFromString(const String& text, int32_t position) {
  int32_t start = 0;
  int32_t end = 0;
  return ExtractWordFromString(text, position, start, end);
}

String ExtractSubString(const String& text, int32_t index, const String& delimiter) {
  if (index < 0 || text.empty() || delimiter.empty()) return String();
  // A one-character delimiter at the very start makes field 0 empty.
  if (index == 0 && delimiter.size() == 1 && text[0] == delimiter[0]) return String();
  size_t point = 0;
  // Each pass skips one delimiter: for "a,b,,d" and index 2 they sit at indexes 1 and 3, leaving
  // point at 4. A delimiter that ends the text leaves no field.
  for (int32_t i = 0; i < index; ++i) {
    const size_t p = text.find(delimiter, point);
    if (p == String::npos) return String();
    point = p + delimiter.size();
    if (point >= text.size()) return String();
  }
  // A field that begins with the delimiter is empty; that test ignores case.
  if (AnsiSameText(text.substr(point, delimiter.size()), delimiter)) return String();
  // The search starts one past point, which the check above proved is not the start of a
  // delimiter; index 3 of "a,b,,d" gives point 5 and no later delimiter, so the result is "d".
  const size_t next = text.find(delimiter, point + 1);
  return text.substr(point, next == String::npos ? String::npos : next - point);
}

namespace {

// Splits at the delimiter positions that `splitsAt` accepts, at most
// kMaxTokens tokens.
template <typename Accept>
int32_t SplitTokens(const String& text, const String& delimiter, TStrArray& tokens,
                    Accept splitsAt) {
  tokens.clear();
  size_t from = 0;
  if (!delimiter.empty()) {
    size_t search = 0;
    // Stops after kMaxTokens - 1 cuts, so the final push makes at most kMaxTokens tokens, the last
    // holding the whole rest.
    while (static_cast<int32_t>(tokens.size()) < kMaxTokens - 1) {
      // A rejected position is passed over by searching again one character on without moving
      // from, so the current token grows across it.
      size_t p = text.find(delimiter, search);
      while (p != String::npos && !splitsAt(p)) p = text.find(delimiter, p + 1);
      if (p == String::npos) break;
      tokens.push_back(text.substr(from, p - from));
      from = search = p + delimiter.size();
    }
  }
  // Also runs for an empty delimiter or a text without the delimiter, giving one token.
  tokens.push_back(text.substr(from));
  return static_cast<int32_t>(tokens.size());
}

}  // namespace

int32_t Tokenize(const String& text, const String& delimiter, TStrArray& tokens) {
  return SplitTokens(text, delimiter, tokens, [](size_t) { return true; });
}

int32_t Tokenize(const String& text, const String& delimiter, Char escapeChar, TStrArray& tokens) {
  // Only the one character in front of a delimiter is looked at, so "\\;"
  // does not split either. The token being cut starts at `from`, and a
  // character before it belongs to an earlier token: it cannot escape.
  size_t from = 0;
  // SplitTokens calls the predicate on positions in increasing order, so this from moves in step
  // with its own.
  const int32_t count = SplitTokens(text, delimiter, tokens, [&](size_t p) {
    const bool escaped = p > from && text[p - 1] == escapeChar;
    if (!escaped) from = p + delimiter.size();
    return !escaped;
  });
  const String escape(1, escapeChar);
  const String doubled = escape + escape;
  const String escapedDelimiter = escape + delimiter;
  for (String& t : tokens) {
    // Order matters: a token of a, two escape characters, ";" and b first becomes a, escape, ";",
    // b, and then "a;b".
    t = ReplaceStringInString(t, doubled, escape, true);
    t = ReplaceStringInString(t, escapedDelimiter, delimiter, true);
  }
  return count;
}

}  // namespace qiv
