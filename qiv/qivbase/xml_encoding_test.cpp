/*
 * Checks each encoder against fixed expected texts: indentation clamping, the 12-character real
 * form, hex digit counts, color masking, every Boolean style with fallbacks, font-style order, and
 * enumeration names taken from the tables.
 */
#include "qiv/qivbase/xml_encoding.h"

#include <gtest/gtest.h>

#include <limits>

#include "qiv/qivbase/xml_names.h"

namespace qiv {
namespace {

TEST(XmlEncoding, IndentationIsClampedTo1To255Blanks) {
  EXPECT_EQ(XmlIndentation(0), u" ");
  EXPECT_EQ(XmlIndentation(-7), u" ");
  EXPECT_EQ(XmlIndentation(3), u"   ");
  // Any count above 255 gives exactly 255 blanks.
  EXPECT_EQ(XmlIndentation(300), String(255, u' '));
}

TEST(XmlEncoding, RealsAreTwelveCharacterScientific) {
  const struct {
    double value;
    const char16_t* expected;
  } cases[] = {
      {100, u" 1.000E+0002"},  {10, u" 1.000E+0001"},     {0, u" 0.000E+0000"},
      {-0.5, u"-5.000E-0001"}, {1e-300, u" 1.000E-0300"}, {123456, u" 1.235E+0005"},
  };
  // 123456 rounds to four significant digits, giving 1.235. 1e-300 shows the exponent always uses
  // four digits with its sign.
  for (const auto& c : cases) EXPECT_EQ(XmlRealStr(c.value), c.expected) << c.value;
}

TEST(XmlEncoding, HexWritesExactlyTheRequestedDigits) {
  const struct {
    uint32_t value;
    int32_t digits;
    const char16_t* expected;
  } cases[] = {
      {0xABC, 2, u"BC"},                                        // higher digits are dropped
      {0x5, 4, u"0005"},        {0x1F, 0, u"F"},                // 0 is taken as 1
      {0x1F, -3, u"F"},         {0xDEADBEEF, 12, u"DEADBEEF"},  // above 8 is taken as 8
      {0xabcdef, 6, u"ABCDEF"},
  };
  // Digit counts are clamped before masking, so 12 digits of 0xDEADBEEF still give all eight
  // digits, and 0 or negative counts give one.
  for (const auto& c : cases) EXPECT_EQ(XmlHexStr(c.value, c.digits), c.expected);
}

TEST(XmlEncoding, ColorsAreSixHexDigitsOfTheLow24Bits) {
  EXPECT_EQ(XmlColorStr(0x00C0C0C0), u"$C0C0C0");
  EXPECT_EQ(XmlColorStr(static_cast<TColor>(0xFF00000F)), u"$00000F");  // a system color
  // The color value holds blue in its third byte and red in its low byte, so blue writes as
  // "$FF0000" and red as "$0000FF".
  EXPECT_EQ(XmlColorStr(clBlue), u"$FF0000");
  EXPECT_EQ(XmlColorStr(clRed), u"$0000FF");
}

TEST(XmlEncoding, BooleanStyles) {
  const struct {
    int32_t style;
    const char16_t* yes;
    const char16_t* no;
  } cases[] = {
      {0, u"TRUE", u"FALSE"}, {1, u"T", u"F"},         {2, u".T.", u".F."}, {3, u"1", u"0"},
      {4, u"-1", u"0"},       {5, u"FF", u"00"},       {6, u"YES", u"NO"},  {7, u"GOOD", u"BAD"},
      {8, u"TRUE", u"FALSE"}, {-1, u"TRUE", u"FALSE"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(XmlBoolStr(true, c.style), c.yes) << c.style;
    EXPECT_EQ(XmlBoolStr(false, c.style), c.no) << c.style;
  }
  // The default style is kXmlBoolStyle, 3, so true writes as "1".
  EXPECT_EQ(XmlBoolStr(true), u"1");
}

TEST(XmlEncoding, FontStylesInFixedOrder) {
  using S = TFontStyle;
  EXPECT_EQ(XmlFontStyleStr({}), u"");
  EXPECT_EQ(XmlFontStyleStr({S::fsBold}), u"fsBold");
  // Listed strikeout first, yet written after italic: order comes from the name table, not the
  // set.
  EXPECT_EQ(XmlFontStyleStr({S::fsStrikeOut, S::fsItalic}), u"fsItalic fsStrikeOut");
  EXPECT_EQ(XmlFontStyleStr({S::fsUnderline, S::fsStrikeOut, S::fsBold, S::fsItalic}),
            u"fsBold fsItalic fsUnderline fsStrikeOut");
}

TEST(XmlEncoding, EnumerationNamesComeFromTheTables) {
  // The name is spelled as in the table, including the lower-case "s" of "tlsimple".
  EXPECT_EQ(XmlNameOf(xmlTxtLblMode, TTxtLblMode::tlsimple), u"tlsimple");
  EXPECT_EQ(XmlNameOf(xmlAlignment, TAlignment::taCenter), u"taCenter");
  // A value outside the enumeration (from a corrupted byte) gives no name.
  EXPECT_EQ(XmlNameOf(xmlTxtLblMode, static_cast<TTxtLblMode>(9)), u"");
}

}  // namespace
}  // namespace qiv
