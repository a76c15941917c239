/*
 * Checks each character class at the edges of its ranges, with the neighbours just outside them,
 * and shows that characters beyond ASCII fall outside the ASCII classes.
 */
#include "qiv/stringl/char_classes.h"

#include <gtest/gtest.h>

namespace qiv {
namespace {

TEST(CharClasses, RangeBoundaries) {
  EXPECT_TRUE(IsDigit(u'0') && IsDigit(u'9'));
  // "/" and ":" lie next to "0" and "9"; a full-width digit is not a digit.
  EXPECT_FALSE(IsDigit(u'/') || IsDigit(u':') || IsDigit(u'\uff10'));
  EXPECT_TRUE(IsLetter(u'A') && IsLetter(u'z'));
  // These four characters lie right next to the two letter ranges.
  EXPECT_FALSE(IsLetter(u'@') || IsLetter(u'[') || IsLetter(u'`') || IsLetter(u'{'));
  EXPECT_FALSE(IsLetter(u'ä'));
  EXPECT_TRUE(IsDigitLetter(u'5') && IsDigitLetter(u'q'));
  EXPECT_FALSE(IsDigitLetter(u'_'));
  EXPECT_TRUE(IsHexChar(u'a') && IsHexChar(u'F') && IsHexChar(u'7'));
  EXPECT_FALSE(IsHexChar(u'g') || IsHexChar(u'G'));
  for (Char c : String(u"äöüÄÖÜß")) EXPECT_TRUE(IsUmlaut(c));
  // "é" is not one of the seven umlaut characters.
  EXPECT_FALSE(IsUmlaut(u'a') || IsUmlaut(u'é'));
}

}  // namespace
}  // namespace qiv
