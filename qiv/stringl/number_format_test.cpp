#include "qiv/stringl/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "qiv/platform/text.h"

namespace qiv {
namespace {

struct FieldCase {
  Extended value;
  int32_t width;
  int32_t decimals;
  const char* expected;
};

TEST(Strff, WidthConventions) {
  const FieldCase cases[] = {
      {3.14159L, 8, 3, "   3.142"},
      {1.5e12L, 10, -2, " 1.500E+12"},
      {1.5e123L, 10, -2, "**********"},  // the exponent needs three digits
      {1e100L, 8, -2, "********"},
      {1e-5L, 9, -2, " 1.00E-05"},
      {-2.5e-7L, 10, -2, "-2.500E-07"},
      {-3.5L, -8, 2, "-0003.50"},
      {3.5L, -8, 2, "00003.50"},
      {1.5L, -8, -2, "01.5E+00"},
      {-1.5L, -8, -2, "-1.5E+00"},
      {3.14159L, 8, -1, " 3.E+0000"},  // other negative decimals keep four exponent digits
      {std::numeric_limits<Extended>::quiet_NaN(), 6, -2, "   NAN"},
      {-std::numeric_limits<Extended>::infinity(), 5, 2, " -INF"},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(StringToUtf8(strff(c.value, c.width, c.decimals)), c.expected)
        << static_cast<double>(c.value) << " w=" << c.width << " d=" << c.decimals;
  }
}

TEST(Strff, ScientificShowsRequestedSignificantDigits) {
  // strff(v, n + 6, -2) shows exactly n significant digits in n + 6 characters.
  for (int n = 1; n <= 18; ++n) {
    const String s = strff(2.0L / 3.0L, n + 6, -2);
    ASSERT_EQ(s.size(), static_cast<size_t>(n + 6)) << n;
    EXPECT_EQ(s.substr(s.size() - 4), u"E-01") << n;
  }
}

TEST(StrffForcePlus, SignTakesTheFillPosition) {
  const FieldCase cases[] = {
      {3.5L, -8, 2, "+0003.50"}, {0.5L, 4, 2, "+0.50"},  // no blank in the field: prepended
      {3.5L, 7, 2, "  +3.50"},   {12.5L, 0, 1, "+12.5"},  {1.5e3L, 8, -2, "+1.5E+03"},
      {-3.5L, 7, 2, "  -3.50"},  {0, 1, 0, "+0"},  // a lone zero is the value, not a fill zero
      {5, -2, 0, "+5"},          {0.5L, -6, 2, "+00.50"},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(StringToUtf8(strffForcePlus(c.value, c.width, c.decimals)), c.expected)
        << static_cast<double>(c.value) << " w=" << c.width << " d=" << c.decimals;
  }
  EXPECT_EQ(strffForcePlus(std::nan(""), 5, 1), u"  NAN");
}

struct DoubleCase {
  double value;
  int32_t width;
  int32_t arg;
  const char* expected;
};

TEST(FormatData, FixedInsideTheRangeScientificOutside) {
  const DoubleCase cases[] = {
      {0, 8, 3, "   0.000"},
      {0.0005, 8, 3, " 5.0000000E-04"},  // below one unit of the last decimal
      {99999.999, 10, 3, " 99999.999"},
      {200000.5, 10, 3, " 2.000005000E+05"},
      {-123456789, 0, 0, "-123456789"},
      {1e9, 4, 0, " 1.000E+09"},
      {1.5, 8, 9, " 1.5000000E+00"},
      {1.5, 8, -1, " 1.5000000E+00"},
      {0.5, 10, 8, "0.50000000"},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(StringToUtf8(FormatData(c.value, c.width, c.arg)), c.expected)
        << c.value << " w=" << c.width << " d=" << c.arg;
  }
}

TEST(SigDigStr, ChoosesFixedOrScientific) {
  const DoubleCase cases[] = {
      {0, 8, 3, "    0.00"},
      {3.14159, 8, 3, "    3.14"},
      {0.5, 8, 3, "   0.500"},
      {1234.6, 8, 2, "    1235"},  // integer digits are never rounded away
      {123456789, 6, 3, " 1.23E+08"},
      {0.000123, 8, 3, " 1.23E-04"},
      {1000, 10, 4, "      1000"},  // an exact power of ten has four digits
      {0.001, 8, 1, "   0.001"},
      {3.7, 5, 0, "    4"},
      // Below one significant digit the same steps apply: zero asks for -1
      // decimals, i.e. scientific, and 0.05 keeps the one decimal of its place.
      {0, 9, 0, " 0.E+0000"},
      {0.05, 8, 0, "     0.1"},
      {-42.42, 7, 3, "  -42.4"},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(StringToUtf8(SigDigStr(c.value, c.width, c.arg)), c.expected)
        << c.value << " w=" << c.width << " sig=" << c.arg;
  }
  EXPECT_EQ(SigDigStr(3.14159, 8, 3, true), u"3.14");
  EXPECT_EQ(SigDigStr(3.14159, 8, 3, false), u"    3.14");
}

TEST(AutoFormatData, ShortestTextWithSignificantDigits) {
  const DoubleCase cases[] = {
      {123.456, 0, 4, "123.5"},
      {0.5, 0, 4, "0.500"},
      {0, 0, 4, "0.000"},
      {-7.25, 0, 3, "-7.25"},
      {1000, 0, 4, " 1.000E+03"},  // 10^(sig-1) and above turn scientific
      {999.94, 0, 4, "999.9"},
      {0.05, 0, 3, " 5.00E-02"},
      // 0.1 lies on the lower bound, which is excluded; a value a hair below a
      // power of ten has a logarithm that rounds to it.
      {0.1, 0, 4, " 1.000E-01"},
      {999.9999999999999, 0, 4, " 1.000E+03"},
      {99.99999999999999, 0, 4, "100.0"},
      {0.1000001, 0, 4, "0.100"},
      {3.14159, 0, 1, "3.1"},                 // sig below 2 counts as 2
      {3.14159, 0, 40, "3.141590000000000"},  // sig above 16 counts as 16
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(StringToUtf8(AutoFormatData(c.value, c.arg)), c.expected)
        << c.value << " sig=" << c.arg;
  }
}

}  // namespace
}  // namespace qiv
