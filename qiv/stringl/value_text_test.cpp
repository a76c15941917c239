/*
 * Checks BoolToStr for every mode and for two out-of-range modes, MultiChar's clamping, StringIx
 * with and without case, and each TimeString format, including clamped input, 12-hour times and
 * hour fields wider than two digits.
 */
#include "qiv/stringl/value_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "qiv/platform/text.h"

namespace qiv {
namespace {

TEST(BoolToStr, EightFormsAndTheDefault) {
  // Each row lists the true text first, the reverse of the row order in BoolToStr.
  const char* forms[][2] = {{"TRUE", "FALSE"}, {"T", "F"},   {".T.", ".F."}, {"1", "0"},
                            {"-1", "0"},       {"FF", "00"}, {"YES", "NO"},  {"GOOD", "BAD"}};
  for (int mode = 0; mode < 8; ++mode) {
    EXPECT_EQ(StringToUtf8(BoolToStr(true, mode)), forms[mode][0]) << mode;
    EXPECT_EQ(StringToUtf8(BoolToStr(false, mode)), forms[mode][1]) << mode;
  }
  EXPECT_EQ(BoolToStr(true, 9), u"TRUE");
  EXPECT_EQ(BoolToStr(false, -1), u"FALSE");
}

TEST(SmallHelpers, BinStringMultiCharStringIx) {
  EXPECT_EQ(BinString(true, u"on", u"off"), u"on");
  EXPECT_EQ(BinString(false, u"on", u"off"), u"off");
  EXPECT_EQ(MultiChar(u'x', 0), u"x");
  EXPECT_EQ(MultiChar(u'x', 3), u"xxx");
  EXPECT_EQ(MultiChar(u'x', 1000), String(255, u'x'));

  const std::vector<String> list{u"alpha", u"Beta", u"beta"};
  EXPECT_EQ(StringIx(u"alpha", list), 1);
  EXPECT_EQ(StringIx(u"beta", list), 3);
  EXPECT_EQ(StringIx(u"gamma", list), 0);
  // Ignoring case, "BETA" first matches "Beta" at position 2; with case, nothing matches.
  EXPECT_EQ(StringIx(u"BETA", false, list), 2);
  EXPECT_EQ(StringIx(u"BETA", true, list), 0);
  EXPECT_EQ(StringIx(u"x", {}), 0);
}

TEST(TimeString, Formats) {
  struct Case {
    double seconds;
    uint8_t format;
    const char* expected;
  } cases[] = {
      {3723.25, 0, "01:02:03.25"},
      {3723.25, 1, "01:02:03"},
      {3723.25, 2, " 1h02"},
      {3723.25, 3, " 1h02'03\""},
      {3723.25, 4, "01:02"},
      {3723.25, 5, " 1:02a"},
      {3723.25, 6, ""},
      {-5, 1, "00:00:00"},
      {std::nan(""), 1, "00:00:00"},
      {0, 5, "12:00a"},
      {13 * 3600 + 5 * 60, 5, " 1:05p"},
      {12 * 3600, 5, "12:00p"},
      {360000, 1, "100:00:00"},
      // Durations beyond 65535 hours keep their hour count.
      {65536.0 * 3600 + 59, 1, "65536:00:59"},
  };
  // 3723.25 seconds is 1 h 2 min 3.25 s; 360000 seconds is 100 hours, a three-digit field that
  // widens the text; the last case gives hours 65536, minutes 0 and seconds 59.
  for (const Case& c : cases) {
    EXPECT_EQ(StringToUtf8(TimeString(c.seconds, c.format)), c.expected)
        << c.seconds << " format " << int(c.format);
  }
}

}  // namespace
}  // namespace qiv
