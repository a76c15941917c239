/*
 * Checks substring replacement with and without case folding and the single-character replace and
 * remove helpers.
 */
#include "qiv/stringl/replacing.h"

#include <gtest/gtest.h>

namespace qiv {
namespace {

TEST(ReplaceStringInString, Cases) {
  struct Case {
    String text, oldText, newText;
    // With ignoreCase only the search is case-folded; unmatched text such as "a" and "b" in "aXbx"
    // keeps its own characters.
    bool ignoreCase;
    String expected;
  } cases[] = {
      {u"aaa", u"a", u"aa", false, u"aaaaaa"},  // never searches inserted text
      {u"Hello World", u"o", u"0", false, u"Hell0 W0rld"},
      {u"AbcABCabc", u"abc", u"-", true, u"---"},
      {u"xAbCy", u"abc", u"z", true, u"xzy"},
      {u"xAbCy", u"abc", u"z", false, u"xAbCy"},
      {u"Path/To/x", u"/", u"", false, u"PathTox"},
      {u"abc", u"", u"z", false, u"abc"},  // an empty pattern changes nothing
      {u"aXbx", u"x", u"Y", true, u"aYbY"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplaceStringInString(c.text, c.oldText, c.newText, c.ignoreCase), c.expected);
  }
}

TEST(ReplacingChars, ReplaceAndRemove) {
  EXPECT_EQ(ReplaceCharInString(u"a.b.c", u'.', u','), u"a,b,c");
  EXPECT_EQ(RemoveCharInString(u"a.b.c", u'.'), u"abc");
  // Tab, CR, LF, NUL and code 31 are removed; the trailing blank, code 32, stays.
  EXPECT_EQ(RemoveControlChars(String(u"a\tb\r\nc") + Char(0) + u"\x1f" + u" "), u"abc ");
}

}  // namespace
}  // namespace qiv
