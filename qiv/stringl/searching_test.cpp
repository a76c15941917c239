/*
 * Table-driven checks of the searching routines. They cover non-overlapping counting, case
 * handling, 1-based positions with 0 for none, clamped and out-of-range starts in NumberedPos, and
 * character sets built from macros, plain characters, "/" and codes above 255.
 */
#include "qiv/stringl/searching.h"

#include <gtest/gtest.h>

namespace qiv {
namespace {

TEST(Searching, CountAndFind) {
  EXPECT_EQ(CountStringInString(u"aa", u"aaaa", true), 2);  // no overlap
  EXPECT_EQ(CountStringInString(u"AB", u"abxAbab", false), 3);
  EXPECT_EQ(CountStringInString(u"AB", u"abxAbab", true), 0);
  EXPECT_EQ(CountStringInString(u"", u"abc", true), 0);
  EXPECT_EQ(CountCharInString(u'a', u"aAbA", true), 1);
  EXPECT_EQ(CountCharInString(u'a', u"aAbA", false), 3);

  // "ab" starts at indices 1 and 4; the last one, at index 4, is reported as position 5.
  EXPECT_EQ(PosLast(u"ab", u"xabyabz"), 5);
  EXPECT_EQ(PosLast(u"aa", u"aaa"), 1);
  EXPECT_EQ(PosLast(u"q", u"abc"), 0);
  EXPECT_EQ(FindFirstNonBlank(u"  x"), 3);
  EXPECT_EQ(FindFirstNonBlank(u"   "), 0);
  EXPECT_EQ(FindFirstNonBlank(u""), 0);
  EXPECT_TRUE(TestAllChar(u"***", u'*'));
  EXPECT_FALSE(TestAllChar(u"**-", u'*'));
  EXPECT_FALSE(TestAllChar(u"", u'*'));
  // The ß is identical on both sides, so only the letters around it need case mapping.
  EXPECT_TRUE(EqualAnsiStrings(u"Straße", u"STRAßE"));
  EXPECT_TRUE(EqualAnsiStrings(u"Äpfel", u"äPFEL"));
  EXPECT_FALSE(EqualAnsiStrings(u"ab", u"abc"));
}

TEST(NumberedPos, Occurrences) {
  struct Case {
    String sub, text;
    int32_t start, n;
    bool ignoreCase;
    int32_t expected;
  } cases[] = {
      {u"aa", u"aaaa", 1, 2, false, 3},  // non-overlapping
      {u"aa", u"aaaa", 1, 0, false, 0}, {u"aa", u"aaaa", 1, 3, false, 0},
      {u"b", u"abab", 3, 1, false, 4},  // absolute position from a later start
      {u"b", u"abab", -5, 1, false, 2}, {u"b", u"abab", 99, 1, false, 0},
      {u"B", u"abab", 1, 2, true, 4},   {u"B", u"abab", 1, 1, false, 0},
      {u"", u"abab", 1, 1, false, 0},
  };
  // The rows cover n of 0, n beyond the number of occurrences, starts below 1 and past the end,
  // and an empty sub.
  for (const Case& c : cases) {
    EXPECT_EQ(NumberedPos(c.sub, c.text, c.start, c.n, c.ignoreCase), c.expected);
  }
}

// Each row checks both routines against the same table, so a set text whose membership is partly
// hit and partly missed gives true for both.
TEST(StringContains, CharacterSetsWithMacros) {
  struct Case {
    String text, set;
    bool contains, otherThan;
  } cases[] = {
      {u"abc", u"//dig", false, true},
      {u"123", u"//dig", true, false},
      {u"a1", u"//lc//dig", true, false},
      {u"aZ", u"//lc", true, true},
      {u"AZ", u"//uc", true, false},
      {u"a\tb", u"//31dwn", true, true},
      {u"\u00e9", u"//128up", true, false},
      {u"x/y", u"///dig", true, true},  // "/" before a macro stays a member
      {u"", u"//dig", false, false},
      {u"\u20ac", u"\u20ac", false, true},  // above 255: never a member
      {u"q", u"", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringContains(c.text, c.set), c.contains);
    EXPECT_EQ(StringContainsOtherThan(c.text, c.set), c.otherThan);
  }
}

}  // namespace
}  // namespace qiv
