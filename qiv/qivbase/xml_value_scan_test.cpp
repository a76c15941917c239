/*
 * Table-driven tests of the tolerant attribute and value readers: each row pairs an input text
 * with its expected result, and a failing row is reported with its text converted to UTF-8. Pair
 * reading is followed through one shared running position. Integer, boolean, hexadecimal,
 * enumeration-name and real scans are checked on edge inputs such as stray signs, overlong digit
 * runs and dangling exponents. The real scanner with an explicit position is also checked for
 * where it leaves that position.
 */
#include "qiv/qivbase/xml_value_scan.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "qiv/platform/text.h"
#include "qiv/qivbase/xml_names.h"
#include "qiv/univconst/constants.h"

namespace qiv {
namespace {

// The expected "" stands both for a name that is absent and for a search that stopped early at a
// malformed pair.
TEST(XmlAttributes, FindsValuesQuotedOrNot) {
  const struct {
    const char16_t* text;
    const char16_t* name;
    const char16_t* expected;
  } cases[] = {
      {u"val=1", u"val", u"1"},
      {u"name=\"Arial Black\" size=10", u"name", u"Arial Black"},
      {u"name=\"Arial Black\" size=10", u"size", u"10"},
      {u"x=12", u"x", u"12"},
      {u"x = 12", u"x", u"12"},
      {u"X=\"12\"", u"x", u"12"},  // names ignore case
      {u"a=1 b=2", u"b", u"2"},
      {u"a=1 b=2", u"c", u""},
      {u"x=1\"y=2", u"y", u"2"},             // a double quote also ends a plain value
      {u"a=\"open end", u"a", u"open end"},  // the end of the text completes a pair
      {u"a=", u"a", u""},
      {u"", u"a", u""},
      // A malformed pair stops the search, even when the wanted one follows.
      {u"\"a=1 b=2", u"b", u""},
      {u"a==1 b=2", u"b", u""},
      {u"a=1=2 b=3", u"b", u""},
  };
  // The failure message carries both the text and the wanted name, because several rows share a
  // text.
  for (const auto& c : cases) {
    EXPECT_EQ(XmlAttributeValue(c.text, c.name), c.expected)
        << StringToUtf8(c.text) << " / " << StringToUtf8(c.name);
  }
}

// One pos variable runs through the whole text. The name " a" comes back as "a" because names are
// stripped. After the closing quote of "x = y", pos lies past the 15th and last character, so the
// third call reports xaNothingLeft.
TEST(XmlAttributes, PairsAndStatusesInSequence) {
  const String text = u" a=1  b=\"x = y\"";
  int32_t pos = 1;
  String name, value;
  ASSERT_EQ(XmlNextAttribute(text, pos, name, value), TXmlAttrStatus::xaOk);
  EXPECT_EQ(name, u"a");
  EXPECT_EQ(value, u"1");
  ASSERT_EQ(XmlNextAttribute(text, pos, name, value), TXmlAttrStatus::xaOk);
  EXPECT_EQ(name, u"b");
  EXPECT_EQ(value, u"x = y");
  EXPECT_EQ(XmlNextAttribute(text, pos, name, value), TXmlAttrStatus::xaNothingLeft);

  const struct {
    const char16_t* text;
    TXmlAttrStatus status;
  } errors[] = {
      {u"a\"=1", TXmlAttrStatus::xaQuoteInName},
      {u"a= =1", TXmlAttrStatus::xaEqualsTwice},
      {u"a=b=c", TXmlAttrStatus::xaEqualsInValue},
  };
  for (const auto& e : errors) {
    // The previous read left pos past the end of another text, so each error text must start again
    // at position 1.
    pos = 1;
    EXPECT_EQ(XmlNextAttribute(e.text, pos, name, value), e.status) << StringToUtf8(e.text);
  }
}

TEST(XmlScan, Integers) {
  const struct {
    const char16_t* text;
    int32_t expected;
  } cases[] = {
      {u"12", 12},
      {u"  -7x", -7},
      {u"+5", 5},
      {u"", 0},
      {u"x1", 0},
      {u"- 5", 0},
      {u"+-5", 0},
      {u"99999999999", INT32_MAX},
      {u"-99999999999", INT32_MIN},
      {u"-2147483648", INT32_MIN},
  };
  // "- 5" and "+-5" give 0 because only one sign is taken and digits must follow it directly.
  // 99999999999 lies beyond 2147483647 and reads as INT32_MAX. -2147483648 is the exact lower end,
  // so it is in range rather than clamped.
  for (const auto& c : cases) EXPECT_EQ(XmlScanInt(c.text), c.expected) << StringToUtf8(c.text);
  EXPECT_TRUE(XmlScanBool(u"1"));
  // Blanks are skipped and the leading zero does not change the integer, so " 01" reads as 1.
  EXPECT_TRUE(XmlScanBool(u" 01"));
  EXPECT_FALSE(XmlScanBool(u"2"));
  // "true" has no digits, reads as 0 and is therefore not 1.
  EXPECT_FALSE(XmlScanBool(u"true"));
  EXPECT_FALSE(XmlScanBool(u""));
}

TEST(XmlScan, Hexadecimal) {
  const struct {
    const char16_t* text;
    uint32_t expected;
  } cases[] = {
      {u"$FF0000", 0xFF0000},
      {u"ff", 0xFF},
      {u"C0c0C0", 0xC0C0C0},
      {u" $FF", 0},  // the "$" is skipped only as the very first character
      {u"$", 0},
      {u"1g2", 0x1},
      {u"$123456789", 0x23456789},
  };
  // "$123456789" has nine digits, and the wrapping multiply by 16 drops the first one, leaving
  // 0x23456789. "1g2" stops at "g" with 0x1, and "$" alone has no digits, giving 0.
  for (const auto& c : cases) EXPECT_EQ(XmlScanHex(c.text), c.expected) << StringToUtf8(c.text);
}

TEST(XmlScan, EnumerationNamesMatchWithExactCase) {
  TAlignment a = TAlignment::taLeftJustify;
  // The name match is case-exact, so "tacenter" finds nothing and a keeps its previous value.
  EXPECT_FALSE(XmlScanEnum(u"tacenter", xmlAlignment, a));
  EXPECT_EQ(a, TAlignment::taLeftJustify);
  EXPECT_TRUE(XmlScanEnum(u"taCenter", xmlAlignment, a));
  EXPECT_EQ(a, TAlignment::taCenter);
  // Positions are 1-based, so 2 means the second entry of the name table; XmlScanEnum turns it
  // into Low + 1.
  EXPECT_EQ(XmlScanName(u"taRightJustify", xmlAlignment.Items), 2);
  EXPECT_EQ(XmlScanName(u"", xmlAlignment.Items), 0);
}

TEST(XmlScan, Reals) {
  const struct {
    const char16_t* text;
    double expected;
  } cases[] = {
      {u"1,5", 1.5},
      {u"1.5", 1.5},
      {u"2.", 2},
      {u"1.0E+0002", 100},
      {u" 1.000E+0002", 100},
      {u"-5.000e-0001", -0.5},
      {u".5", 0.5},
      {u"-,5", -0.5},
      {u"1e3", 1000},
      {u"12abc", 12},
      {u"1-2", 1},
      {u"abc", 0},
      {u"", 0},
      {u"+", 0},
      {u"--1", 0},
      {u"1.5.2", 0},  // a second separator is an error
      {u"1E", 1},     // a dangling exponent is ignored
      {u"1E-", 1},
      {u".E5", 0},  // no mantissa digits: zero, not an overflow
      {u"-.e5", 0},
      {u".", 0},
      {u"1E+ 2", 0},  // a blank right after the exponent sign is an error
      {u"1E99999", static_cast<double>(uc_MaxDouble)},
      {u"-1E5000", -static_cast<double>(uc_MaxDouble)},
      {u"1E-5000", 0},
      {u"1E4300", static_cast<double>(uc_MaxDouble)},
  };
  // This overload takes either separator, so "1,5" and "1.5" agree. "12abc" and "1-2" stop at the
  // first character that cannot continue the number, keeping 12 and 1. Overflowing exponents clamp
  // to uc_MaxDouble, and underflow gives 0.
  for (const auto& c : cases) EXPECT_EQ(XmlScanReal(c.text), c.expected) << StringToUtf8(c.text);
}

TEST(XmlScan, RealScannerModesAndEndPosition) {
  const struct {
    const char16_t* text;
    int32_t mode;
    bool exponent;
    double expected;
    int32_t endPos;
  } cases[] = {
      {u"12;x", kXmlDecSepEither, true, 12, 3}, {u"1,5", kXmlDecSepDot, true, 1, 2},
      {u"1.5", kXmlDecSepComma, true, 1, 2},    {u"1,5", kXmlDecSepComma, true, 1.5, 4},
      {u"1E5", kXmlDecSepEither, false, 1, 2},  {u"2.5E1 ", kXmlDecSepEither, true, 25, 6},
  };
  // endPos is the 1-based position of the character that ended the number. In "12;x" that is ";"
  // at 3. With the dot mode, "1,5" stops at the comma, 2, and reads 1. With exponents off, "1E5"
  // stops at "E". "2.5E1 " ends on the trailing blank at 6.
  for (const auto& c : cases) {
    int32_t pos = 1;
    EXPECT_EQ(static_cast<double>(XmlScanReal(c.text, pos, c.mode, c.exponent)), c.expected)
        << StringToUtf8(c.text);
    EXPECT_EQ(pos, c.endPos) << StringToUtf8(c.text);
  }
  int32_t pos = 4;  // scanning starts where the caller stands
  // Position 4 is the "7" of "x= 7.5". The Extended result is compared with the long double
  // literal 7.5L, which holds 7.5 exactly.
  EXPECT_EQ(XmlScanReal(u"x= 7.5", pos, kXmlDecSepEither, true), 7.5L);
}

}  // namespace
}  // namespace qiv
