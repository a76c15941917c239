/*
 * Checks the conversions in text.h. These are the Windows-1252 code page in both directions (lossy
 * and checked), the Latin-1 byte form, UTF-8 decoding and encoding with replacement characters,
 * ASCII-only versus Unicode case mapping and comparison, and integer and real parsing. The tests
 * share no state. Only the float-parsing test changes LC_NUMERIC, and it restores the old value
 * before it ends.
 */
#include "qiv/platform/text.h"

#include <gtest/gtest.h>

#include <clocale>

#include "qiv/platform/exceptions.h"

namespace qiv {
namespace {

// All 256 bytes, including the ones the code page leaves unassigned, must convert to one character
// each and back to the same byte.
TEST(CodePage, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const String text = AnsiToString(all);
  ASSERT_EQ(text.size(), 256u);
  EXPECT_EQ(StringToAnsi(text), all);
  // The single-character converters must agree with the string converters for every byte.
  for (int b = 0; b < 256; ++b) EXPECT_EQ(CharToAnsiChar(AnsiCharToChar(uint8_t(b))), b) << b;
}

TEST(CodePage, HighBlockMapsToProperCharacters) {
  // The unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the code point of the same value.
  // The other bytes of the 0x80 to 0x9F block map to characters outside Latin-1, and ASCII and
  // 0xE4 map to themselves.
  const struct {
    uint8_t byte;
    Char ch;
  } cases[] = {{0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D},
               {0x8F, 0x008F}, {0x90, 0x0090}, {0x93, 0x201C}, {0x9D, 0x009D},
               {0x9F, 0x0178}, {0xE4, 0x00E4}, {0x41, u'A'}};
  for (const auto& c : cases) {
    EXPECT_EQ(AnsiCharToChar(c.byte), c.ch) << int(c.byte);
    EXPECT_EQ(CharToAnsiChar(c.ch), c.byte) << int(c.byte);
  }
}

TEST(CodePage, UnrepresentableCharactersBecomeQuestionMarks) {
  // U+0080 and U+009E are C1 controls the code page does not hold (their
  // bytes carry the euro sign and z-caron); U+4E2D and a surrogate are far out.
  EXPECT_EQ(StringToAnsi(String{0x0080, 0x009E, 0x4E2D, 0xD800, u'x'}), "????x");
  // StringToBytes keeps only U+0000 to U+00FF. The euro sign becomes '?' here even though the code
  // page holds it.
  EXPECT_EQ(StringToBytes(String{0x00FF, 0x0100, 0x20AC}), "\xFF??");
  // BytesToString is the plain byte-to-code-point inverse, so 0x80 gives U+0080, not the euro
  // sign.
  EXPECT_EQ(BytesToString("\x80\xFF"), (String{0x0080, 0x00FF}));
}

TEST(CodePage, CheckedConversionReportsTheFirstCharacterItCannotHold) {
  // pos is the 1-based position of the first character that cannot be converted, or 0 when every
  // character converts. The lossy bytes are produced in either case.
  const struct {
    String text;
    std::string bytes;  // the lossy form
    std::size_t pos;    // 0 = exact
    char32_t bad;
  } cases[] = {
      {U("temp °C €?"),
       "temp \xB0"
       "C \x80?",
       0, 0},
      {String{0x81, 0x9D}, "\x81\x9D", 0, 0},  // unassigned codes keep their bytes
      {String{u'a', 0x0080, 0x4E2D}, "a??", 2, 0x80},
      // A surrogate pair is one character and one '?'.
      {U("x\U0001F600y\u4E2D"), "x?y?", 2, 0x1F600},
      {String{u'a', 0xDC00, u'b'}, "a?b", 2, 0xDC00},
      {String{0xD800}, "?", 1, 0xD800},
  };
  for (const auto& c : cases) {
    // Starts with "old" to prove that the output replaces the string rather than appending to it.
    std::string bytes = "old";
    std::size_t pos = 0;
    char32_t bad = 0;
    // The Boolean result is true exactly when pos is 0.
    EXPECT_EQ(TryStringToAnsi(c.text, bytes, pos, bad), c.pos == 0) << c.bytes;
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(pos, c.pos) << c.bytes;
    EXPECT_EQ(bad, c.bad) << c.bytes;
    if (c.pos == 0) {
      EXPECT_EQ(StringToAnsiChecked(c.text), c.bytes);
    } else {
      EXPECT_THROW(StringToAnsiChecked(c.text), EConvertError) << c.bytes;
    }
  }
  try {
    // The first bad character is the third, so the message names position 3 and the code point as
    // U+ hex.
    StringToAnsiChecked(u"ab\u4E2D");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"Character U+4E2D at position 3 is not in the Windows-1252 code page");
  }
}

// Covers one-, two- and three-byte sequences.
TEST(Utf8, DecodesWellFormedText) {
  EXPECT_EQ(Utf8ToString("A\xC3\xA4\xE2\x82\xAC"), (String{u'A', 0xE4, 0x20AC}));
  // U+1F600 becomes a surrogate pair and back.
  const String pair = Utf8ToString("\xF0\x9F\x98\x80");
  EXPECT_EQ(pair, (String{0xD83D, 0xDE00}));
  EXPECT_EQ(StringToUtf8(pair), "\xF0\x9F\x98\x80");
  // A second four-byte sequence also round-trips unchanged.
  EXPECT_EQ(StringToUtf8(Utf8ToString("\xF4\x8F\xBF\xBF")), "\xF4\x8F\xBF\xBF");
}

// Each broken prefix reported by DecodeUtf8At becomes one U+FFFD. An overlong or out-of-range
// sequence is rejected at its lead byte, so each of its bytes turns into its own replacement.
TEST(Utf8, MalformedInputBecomesReplacementCharacters) {
  constexpr Char R = 0xFFFD;
  const struct {
    const char* name;
    std::string in;
    String out;
  } cases[] = {
      {"lone continuation", "\x80x", {R, u'x'}},
      {"overlong slash", "\xC0\xAF", {R, R}},
      {"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
      {"encoded surrogate", "\xED\xA0\x80", {R, R, R}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"invalid lead byte", "\xFF\xFE", {R, R}},
      {"truncated at end", "a\xE2\x82", {u'a', R}},
      {"truncated before ASCII", "\xE2\x82z", {R, u'z'}},
      {"truncated four-byte", "\xF0\x9F\x98", {R}},
  };
  // In the "truncated before ASCII" case the 'z' is not swallowed, because only the well-formed
  // prefix is replaced.
  for (const auto& c : cases) EXPECT_EQ(Utf8ToString(c.in), c.out) << c.name;
}

// DecodeUtf8At returns the sequence length with cp set, or minus the length of the broken prefix,
// which is at least one byte.
TEST(Utf8, DecodeAtGivesLengthOrBrokenPrefix) {
  uint32_t cp = 0;
  EXPECT_EQ(DecodeUtf8At("x\xC3\xA4", 1, cp), 2);
  EXPECT_EQ(cp, 0xE4u);
  EXPECT_EQ(DecodeUtf8At("\xF0\x9F\x98\x80", 0, cp), 4);
  EXPECT_EQ(cp, 0x1F600u);
  EXPECT_EQ(DecodeUtf8At("\xE2\x82z", 0, cp), -2);  // lead and one continuation byte
  // A lead byte followed by a space breaks at once, so the prefix is the lead byte alone.
  EXPECT_EQ(DecodeUtf8At("\xE9 ", 0, cp), -1);
  EXPECT_EQ(DecodeUtf8At("\xF0\x9F", 0, cp), -2);  // cut off by the end
}

// Each lone surrogate, at the start or the end, encodes as one replacement, and the character
// after it is kept.
TEST(Utf8, UnpairedSurrogatesEncodeAsReplacement) {
  EXPECT_EQ(StringToUtf8(String{0xD800, u'a'}),
            "\xEF\xBF\xBD"
            "a");
  EXPECT_EQ(StringToUtf8(String{0xDC00}), "\xEF\xBF\xBD");
  EXPECT_EQ(StringToUtf8(String{u'a', 0xD83D}), "a\xEF\xBF\xBD");
}

// These operations fold only a to z. U+00E4 and U+00C4 stay distinct, and CompareStr orders by
// code unit, so 'B' (0x42) sorts before 'a' (0x61).
TEST(CaseMapping, AsciiOperationsTouchOnlyAsciiLetters) {
  EXPECT_EQ(UpperCase(String{u'a', u'z', 0xE4, u'_'}), (String{u'A', u'Z', 0xE4, u'_'}));
  EXPECT_EQ(LowerCase(String{u'A', 0xC4}), (String{u'a', 0xC4}));
  EXPECT_TRUE(SameText(u"Hello", u"hELLO"));
  EXPECT_FALSE(SameText(String{0xE4}, String{0xC4}));
  EXPECT_LT(CompareText(u"abc", u"ABD"), 0);
  // When one string is a prefix of the other, the longer one sorts after it.
  EXPECT_GT(CompareText(u"abcd", u"ABC"), 0);
  EXPECT_LT(CompareStr(u"B", u"a"), 0);
}

TEST(CaseMapping, LocaleAwareUsesSimpleUnicodeMapping) {
  const struct {
    Char c, upper, lower;
  } cases[] = {
      {0x00E4, 0x00C4, 0x00E4},                          // a umlaut
      {0x00C4, 0x00C4, 0x00E4}, {0x0131, u'I', 0x0131},  // dotless i
      {0x00DF, 0x00DF, 0x00DF},  // sharp s has no single-character upper case
      {0x00FF, 0x0178, 0x00FF},  // y diaeresis leaves Latin-1
      {0x03C3, 0x03A3, 0x03C3},  // sigma
      {0x0436, 0x0416, 0x0436},  // Cyrillic zhe
      {0x0101, 0x0100, 0x0101},  // alternating Latin Extended-A pair
      {0x0100, 0x0100, 0x0101}, {0xFF41, 0xFF21, 0xFF41},  // fullwidth a
      {0x01C5, 0x01C4, 0x01C6},                            // title-case digraph
      {u'5', u'5', u'5'},       {0xD800, 0xD800, 0xD800},
  };
  // The title-case digraph maps to different characters for upper and lower case, and a surrogate
  // maps to itself in both directions.
  for (const auto& c : cases) {
    EXPECT_EQ(AnsiUpCase(c.c), c.upper) << std::hex << int(c.c);
    EXPECT_EQ(AnsiLoCase(c.c), c.lower) << std::hex << int(c.c);
  }
  EXPECT_EQ(AnsiUpperCase(U("straße")), U("STRAßE"));
  EXPECT_TRUE(AnsiSameText(U("ÄÖÜ"), U("äöü")));
  EXPECT_EQ(AnsiCompareText(U("Äb"), U("äB")), 0);
  // Compared by the lower-cased code units: '_' (0x5F) sorts before 'a'.
  EXPECT_LT(AnsiCompareText(u"_", u"A"), 0);
  // AnsiCompareStr is case-sensitive, so 'a' and 'A' differ.
  EXPECT_NE(AnsiCompareStr(u"a", u"A"), 0);
}

TEST(Numbers, IntegerTextRoundTrips) {
  EXPECT_EQ(IntToStr(0), u"0");
  // The most negative value prints without overflowing.
  EXPECT_EQ(IntToStr(INT64_MIN), u"-9223372036854775808");
  EXPECT_EQ(IntToHex(255, 4), u"00FF");
  // The digit count is a minimum: 0xABCDEF asked for 2 digits still gives all 6.
  EXPECT_EQ(IntToHex(0xABCDEF, 2), u"ABCDEF");
}

// Surrounding spaces are allowed but inner ones are not. Hex takes '$' or '0x' and may use all 32
// bits, so $FFFFFFFF reads as -1. $100000000 and decimal 2147483648 fall outside the range and are
// rejected.
TEST(Numbers, TryStrToIntAcceptsDecimalAndHexOnly) {
  const struct {
    const char16_t* text;
    bool ok;
    int32_t value;
  } cases[] = {
      {u"42", true, 42},
      {u"  -17 ", true, -17},
      {u"+5", true, 5},
      {u"$FF", true, 255},
      {u"0x1a", true, 26},
      {u"$FFFFFFFF", true, -1},
      {u"2147483647", true, INT32_MAX},
      {u"-2147483648", true, INT32_MIN},
      {u"2147483648", false, 0},
      {u"$100000000", false, 0},
      {u"", false, 0},
      {u"-", false, 0},
      {u"$", false, 0},
      {u"12a", false, 0},
      {u"1 2", false, 0},
      {u"1.0", false, 0},
  };
  for (const auto& c : cases) {
    int32_t v = 0;
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << StringToUtf8(c.text);
    // On failure the value of v is not checked.
    if (c.ok) {
      EXPECT_EQ(v, c.value) << StringToUtf8(c.text);
    }
  }
  int64_t big;
  EXPECT_TRUE(TryStrToInt64(u"-9223372036854775808", big));
  EXPECT_EQ(big, INT64_MIN);
  // One past INT64_MAX is rejected.
  EXPECT_FALSE(TryStrToInt64(u"9223372036854775808", big));
  try {
    StrToInt(u"x1");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"'x1' is not a valid integer value");
  }
}

TEST(Numbers, TryStrToFloatIgnoresTheProcessLocale) {
  // A locale with a decimal comma must not change the parse; skip the switch
  // when the machine has no such locale.
  const std::string old = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  // Underflow such as 1e-400 is accepted as 0, while overflow (1e400), a decimal comma, inf, nan
  // and hex are rejected.
  const struct {
    const char16_t* text;
    bool ok;
    double value;
  } cases[] = {
      {u"1.5", true, 1.5},     {u"-2e10", true, -2e10}, {u".5", true, 0.5}, {u"1.", true, 1.0},
      {u" 3E-2 ", true, 0.03}, {u"1e-400", true, 0.0},  {u"1,5", false, 0}, {u"1e", false, 0},
      {u".", false, 0},        {u"inf", false, 0},      {u"nan", false, 0}, {u"0x10", false, 0},
      {u"1e400", false, 0},    {u"", false, 0},
  };
  for (const auto& c : cases) {
    double v = -1;
    EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << StringToUtf8(c.text);
    if (c.ok) {
      EXPECT_EQ(v, c.value) << StringToUtf8(c.text);
    }
  }
  Extended x = 0;
  EXPECT_TRUE(TryStrToFloat(u"0.1", x));
  EXPECT_EQ(x, 0.1L);  // parsed at full extended precision
  // Restored before the last check, which does not depend on the locale.
  std::setlocale(LC_NUMERIC, old.c_str());
  EXPECT_THROW(StrToFloat(u"abc"), EConvertError);
}

}  // namespace
}  // namespace qiv
