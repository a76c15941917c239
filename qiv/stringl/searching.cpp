/*
 * Implements the searching routines over 1-based positions, with 0 for not found. Substring counts
 * and positions repeat a find that resumes just past each match, so matches never overlap.
 * Case-insensitive variants convert whole copies of both texts first. The character-set tests
 * build a 256-entry membership table from the set text once per call, expanding the macros, and
 * then scan the text against it.
 */
#include "qiv/stringl/searching.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "qiv/platform/text.h"

namespace qiv {
namespace {

using CharTable = std::array<bool, 256>;

// A macro's name and the inclusive range of codes it marks.
struct SetMacro {
  std::u16string_view name;
  Char first;
  Char last;
};

// Each macro stands for one contiguous range of codes.
constexpr std::array<SetMacro, 5> kSetMacros{{
    {u"//dig", u'0', u'9'},
    {u"//lc", u'a', u'z'},
    {u"//uc", u'A', u'Z'},
    {u"//31dwn", 0, 31},
    {u"//128up", 128, 255},
}};

// The membership table of a character set text. Expanding the macros never
// produces a new macro (their characters hold no "/"), so marking them in one
// left-to-right pass gives the same members as expanding them repeatedly.
CharTable BuildCharTable(const String& charSet) {
  CharTable table{};
  const std::u16string_view set(charSet);
  size_t i = 0;
  while (i < set.size()) {
    bool expanded = false;
    // A "/" that starts no macro falls through and becomes a member itself; in "///dig" the first
    // "/" is marked, then "//dig" matches at index 1.
    if (set[i] == u'/') {
      for (const SetMacro& m : kSetMacros) {
        if (set.substr(i, m.name.size()) == m.name) {
          for (int c = m.first; c <= m.last; ++c) table[static_cast<size_t>(c)] = true;
          i += m.name.size();
          expanded = true;
          break;
        }
      }
    }
    if (expanded) continue;
    // Set characters above 255 are dropped, so they can never become members.
    if (set[i] <= 255) table[set[i]] = true;
    ++i;
  }
  return table;
}

// Codes above 255 give false before indexing, which keeps every lookup inside the 256-entry table.
bool IsMember(const CharTable& table, Char c) {
  return c <= 255 && table[c];
}

// 0-based index of the n-th non-overlapping occurrence of sub in text at or
// after from, or npos.
size_t FindNth(const String& sub, const String& text, size_t from, int32_t n) {
  // An empty sub or n of 0 or less yields npos before any search.
  if (sub.empty() || n <= 0) return String::npos;
  size_t p = text.find(sub, from);
  while (p != String::npos && --n > 0) p = text.find(sub, p + sub.size());
  return p;
}

}  // namespace

int32_t CountStringInString(const String& sub, const String& text, bool caseSensitive) {
  // Without this early return, an empty sub would be found at p again and again (p + 0), and the
  // loop would never end.
  if (sub.empty()) return 0;
  const String s = caseSensitive ? sub : LowerCase(sub);
  const String t = caseSensitive ? text : LowerCase(text);
  int32_t count = 0;
  // Each search resumes at p + s.size(); "aa" in "aaaa" is found at 0 and 2, giving 2.
  for (size_t p = t.find(s); p != String::npos; p = t.find(s, p + s.size())) ++count;
  return count;
}

int32_t CountCharInString(Char c, const String& text, bool caseSensitive) {
  if (caseSensitive) return static_cast<int32_t>(std::count(text.begin(), text.end(), c));
  // Both sides are compared in upper case, so 'a' counts both 'a' and 'A'.
  const Char u = UpCase(c);
  return static_cast<int32_t>(
      std::count_if(text.begin(), text.end(), [u](Char t) { return UpCase(t) == u; }));
}

int32_t NumberedPos(const String& sub, const String& text, int32_t start, int32_t n,
                    bool ignoreCase) {
  // A start of 1 or below maps to index 0; start 3 maps to index 2. The returned position is still
  // counted from the beginning of text.
  const size_t from = static_cast<size_t>(std::max(start, 1) - 1);
  // A start past the end returns 0 without searching.
  if (from >= text.size()) return 0;
  const size_t p =
      ignoreCase ? FindNth(LowerCase(sub), LowerCase(text), from, n) : FindNth(sub, text, from, n);
  return p == String::npos ? 0 : static_cast<int32_t>(p + 1);
}

int32_t PosLast(const String& sub, const String& text) {
  if (sub.empty()) return 0;
  size_t last = String::npos;
  // The forward, non-overlapping scan keeps the last hit; for "aa" in "aaa" the second search
  // starts at 2 and fails, so the result is 1.
  for (size_t p = text.find(sub); p != String::npos; p = text.find(sub, p + sub.size())) last = p;
  return last == String::npos ? 0 : static_cast<int32_t>(last + 1);
}

int32_t FindFirstNonBlank(const String& text) {
  // Only the space counts as blank.
  const size_t p = text.find_first_not_of(u' ');
  return p == String::npos ? 0 : static_cast<int32_t>(p + 1);
}

bool TestAllChar(const String& text, Char c) {
  // The empty check is needed because all_of is true for an empty range.
  return !text.empty() && std::all_of(text.begin(), text.end(), [c](Char t) { return t == c; });
}

bool StringContains(const String& text, const String& charSet) {
  // An empty text returns false without building the table.
  if (text.empty()) return false;
  const CharTable table = BuildCharTable(charSet);
  return std::any_of(text.begin(), text.end(), [&](Char c) { return IsMember(table, c); });
}

bool StringContainsOtherThan(const String& text, const String& charSet) {
  if (text.empty()) return false;
  const CharTable table = BuildCharTable(charSet);
  return std::any_of(text.begin(), text.end(), [&](Char c) { return !IsMember(table, c); });
}

// Equality is decided entirely by AnsiSameText.
bool EqualAnsiStrings(const String& a, const String& b) {
  return AnsiSameText(a, b);
}

}  // namespace qiv
