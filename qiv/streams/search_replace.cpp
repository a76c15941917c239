/*
 * Replaces occurrences of a text in the bytes of a memory stream, from its current position on.
 * Matches are found left to right without overlap, in the text or in a lower-cased copy of it.
 * Each replacement passes through the ';'-separated modifiers in order before the output is
 * written to the target.
 */
#include "qiv/streams/search_replace.h"

#include <algorithm>
#include <vector>

#include "qiv/platform/text.h"
#include "qiv/streams/stream_text.h"

namespace qiv {
namespace {

bool IsUpper(Char c) {
  return c >= u'A' && c <= u'Z';
}
bool IsLower(Char c) {
  return c >= u'a' && c <= u'z';
}

// Examples: "FOO" upper-cases the whole replacement; "Foo" or "F" raises only its first character;
// found text that does not start with an upper ASCII letter, like "foo" or "1A", leaves it
// unchanged.
String KeepCaseOf(const String& found, const String& replacement) {
  int letters = 0;
  bool allUpper = true;
  for (const Char c : found) {
    if (IsUpper(c)) ++letters;
    if (IsLower(c)) {
      ++letters;
      allUpper = false;
    }
  }
  if (letters >= 2 && allUpper) return UpperCase(replacement);
  if (!found.empty() && IsUpper(found.front()) && !replacement.empty()) {
    String r = replacement;
    r[0] = UpCase(r[0]);
    return r;
  }
  return replacement;
}

// Example: " upper ; ;keepcase" gives "upper" and "keepcase"; empty pieces are dropped.
std::vector<String> SplitModifiers(const String& modifiers) {
  std::vector<String> commands;
  size_t from = 0;
  while (from <= modifiers.size()) {
    size_t to = modifiers.find(u';', from);
    if (to == String::npos) to = modifiers.size();
    size_t a = from, b = to;
    while (a < b && modifiers[a] == u' ') ++a;
    while (b > a && modifiers[b - 1] == u' ') --b;
    if (b > a) commands.push_back(modifiers.substr(a, b - a));
    from = to + 1;
  }
  return commands;
}

}  // namespace

int32_t SearchAndReplace(TMemoryStream& source, TMemoryStream& target, const String& searchText,
                         const String& replaceText, bool ignoreCase, int32_t firstOccurrence,
                         int32_t maxCount, const String& modifiers,
                         const TSRUnknownModifierEvent& onUnknownModifier) {
  const int64_t start = source.Position();
  const String text = StreamAsString(source);
  // What a byte stream holds of the search and replacement texts.
  String search, replacement;
  for (const Char c : searchText) search.push_back(c & 0xFF);
  for (const Char c : replaceText) replacement.push_back(c & 0xFF);
  const std::vector<String> commands = SplitModifiers(modifiers);
  // Matching runs on a lower-cased copy so that the output keeps the
  // original bytes around and inside the occurrences.
  const String haystack = ignoreCase ? LowerCase(text) : text;
  if (ignoreCase) search = LowerCase(search);

  String out;
  int32_t seen = 0;
  int32_t replaced = 0;
  size_t copied = 0;
  const int32_t first = std::max(firstOccurrence, 1);
  // An empty search text matches nothing, so the source is copied unchanged and 0 is returned.
  size_t p = search.empty() ? String::npos : haystack.find(search);
  // A maxCount below 1 means no limit. Occurrences before firstOccurrence are counted but kept.
  while (p != String::npos && (maxCount < 1 || replaced < maxCount)) {
    ++seen;
    if (seen >= first) {
      // The found text is taken from the original, so keepcase sees the real case even when
      // matching ignored it.
      const String found = text.substr(p, search.size());
      String r = replacement;
      for (const String& cmd : commands) {
        if (SameText(cmd, u"upper")) {
          r = UpperCase(r);
        } else if (SameText(cmd, u"lower")) {
          r = LowerCase(r);
        } else if (SameText(cmd, u"keepcase")) {
          r = KeepCaseOf(found, r);
        } else if (onUnknownModifier) {
          onUnknownModifier(cmd, r);
        }
      }
      out.append(text, copied, p - copied);
      out += r;
      copied = p + search.size();
      ++replaced;
    }
    // Continuing after the match keeps occurrences from overlapping: "aa" in "aaaa" is found at 0
    // and 2.
    p = haystack.find(search, p + search.size());
  }
  out.append(text, copied, String::npos);

  // In place, the output overwrites from the old position and the size is cut, since the output
  // may be shorter. Bytes before start are left as they were.
  if (&source == &target) {
    target.SetPosition(start);
    WriteStringStream(target, out);
    target.SetSize(target.Position());
  } else {
    WriteStringStream(target, out);
  }
  return replaced;
}

}  // namespace qiv
