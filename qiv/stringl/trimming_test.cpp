/*
 * Checks the trimming helpers on blank, mixed and empty texts, then the width and end-character
 * helpers, including truncation, width 0, and negative or small abbreviation limits.
 */
#include "qiv/stringl/trimming.h"

#include <gtest/gtest.h>

namespace qiv {
namespace {

TEST(Trimming, BlanksAndChars) {
  struct Case {
    String text;
    String lt, leading, trailing;
  } cases[] = {
      {u"  ab c  ", u"ab c", u"ab c  ", u"  ab c"},
      {u"   ", u"", u" ", u" "},  // the all-blank text keeps one blank where described
      {u"", u"", u"", u""},
      {u"\tx ", u"\tx", u"\tx ", u"\tx"},  // a tab is not a blank
  };
  // Every row is run through all three blank strippers, so each one's all-blank and empty
  // behaviour is checked on the same inputs.
  for (const Case& c : cases) {
    EXPECT_EQ(StripLTBlanks(c.text), c.lt);
    EXPECT_EQ(StripLeadingBlanks(c.text), c.leading);
    EXPECT_EQ(StripTrailingBlanks(c.text), c.trailing);
  }
  EXPECT_EQ(StripLeadingChars(u'x', u"xxx"), u"");
  EXPECT_EQ(StripLeadingChars(u'x', u"xxaxb"), u"axb");
  // The first character is always kept, so "xxx" gives "x" while StripLeadingChars gives "".
  EXPECT_EQ(StripTrailingChars(u'x', u"xxx"), u"x");
  EXPECT_EQ(StripTrailingChars(u'x', u"axbxx"), u"axb");
  EXPECT_EQ(StripTrailingChars(u'x', u""), u"");
}

TEST(Trimming, WidthsAndEnds) {
  EXPECT_EQ(LeftString(u"ab", 4), u"ab  ");
  EXPECT_EQ(LeftString(u"abcdef", 3), u"abc");
  EXPECT_EQ(RightString(u"ab", 4), u"  ab");
  EXPECT_EQ(RightString(u"abcdef", 3), u"abc");
  EXPECT_EQ(CenterString(u"ab", 5), u" ab  ");
  // Width 0 takes the truncation branch and gives "".
  EXPECT_EQ(CenterString(u"abcdef", 0), u"");
  EXPECT_EQ(AbbrevString(u"abcdef", 5), u"abc..");
  EXPECT_EQ(AbbrevString(u"abcdef", 6), u"abcdef");
  EXPECT_EQ(AbbrevString(u"abcdef", 1), u"..");
  // A negative limit is below 2, so the result is "..".
  EXPECT_EQ(AbbrevString(u"abcdef", -3), u"..");

  EXPECT_EQ(EnsureTrailingBkSlash(u"c:\\dir"), u"c:\\dir\\");
  EXPECT_EQ(EnsureTrailingBkSlash(u"c:\\dir\\"), u"c:\\dir\\");
  EXPECT_EQ(EnsureTrailingBkSlash(u""), u"");
  EXPECT_EQ(EnsureTrailingChar(u'/', u"a"), u"a/");
  EXPECT_EQ(EnsureLeadingChar(u'/', u"a"), u"/a");
  EXPECT_EQ(EnsureLeadingChar(u'/', u"/a"), u"/a");
  EXPECT_EQ(EnsureLeadingChar(u'/', u""), u"");
}

}  // namespace
}  // namespace qiv
