#include "qiv/qivbase/base_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

#include "qiv/platform/text.h"

namespace qiv {
namespace {

std::string Fmt(Extended v, int32_t width, int32_t decimals) {
  return StringToUtf8(BaseFormat(v, width, decimals));
}

struct Case {
  Extended value;
  int32_t width;
  int32_t decimals;
  const char* expected;
};

TEST(BaseFormat, FixedNotation) {
  const Case cases[] = {
      {3.14159L, 10, 3, "     3.142"},
      {-3.5L, 0, 2, "-3.50"},
      {123.456L, 2, 1, "123.5"},  // a longer text is never cut
      {0.25L, 6, 4, "0.2500"},
      {0.001L, 0, 2, "0.00"},
      {-0.001L, 0, 2, "-0.00"},  // the sign follows the value, not the rounded text
      {-0.0L, 4, 1, " 0.0"},
      {0, 3, 0, "  0"},
      {7, -5, 0, "7"},  // a width below 1 means no padding
      {1e20L, 0, 0, "100000000000000000000"},
      {1e-5L, 0, 7, "0.0000100"},
      // Exact ties round to even; values just off a tie round the way their
      // binary value lies (2.675 is stored slightly below).
      {0.5L, 0, 0, "0"},
      {1.5L, 0, 0, "2"},
      {2.5L, 0, 0, "2"},
      {0.125L, 0, 2, "0.12"},
      {0.375L, 0, 2, "0.38"},
      {2.675, 0, 2, "2.67"},
      {0.1L, 0, 25, "0.1000000000000000000013553"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fmt(c.value, c.width, c.decimals), c.expected)
        << static_cast<double>(c.value) << " w=" << c.width << " d=" << c.decimals;
  }
}

TEST(BaseFormat, ScientificNotation) {
  const Case cases[] = {
      {1500, 12, -2, " 1.500E+0003"},
      {-0.000123456L, 13, -7, "-1.2346E-0004"},  // only the sign of decimals matters
      {9.99996L, 12, -2, " 1.000E+0001"},        // rounding carries into the exponent
      {0, 12, -2, " 0.000E+0000"},
      {-0.0L, 10, -2, " 0.0E+0000"},
      {1e-300L, 10, -2, " 1.0E-0300"},
      {1.5e4000L, 11, -2, " 1.50E+4000"},
      {2.5L, 9, -2, " 2.E+0000"},  // no digit after the point; the tie goes to even
      {3.5L, 4, -2, " 4.E+0000"},  // narrower widths keep the point: 9 characters
      {3.5L, INT32_MIN, -2, " 4.E+0000"},
      {std::numeric_limits<Extended>::denorm_min(), 12, -2, " 3.645E-4951"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fmt(c.value, c.width, c.decimals), c.expected)
        << static_cast<double>(c.value) << " w=" << c.width;
  }
}

TEST(BaseFormat, NonFiniteValuesAreNamedAndAligned) {
  const Extended inf = std::numeric_limits<Extended>::infinity();
  EXPECT_EQ(Fmt(std::numeric_limits<Extended>::quiet_NaN(), 5, 2), "  NAN");
  EXPECT_EQ(Fmt(inf, 0, 2), "INF");
  EXPECT_EQ(Fmt(-inf, 6, -2), "  -INF");
}

TEST(BaseFormat, OutputIsLimitedTo255Characters) {
  EXPECT_EQ(BaseFormat(1, 1000, 0).size(), 255u);
  EXPECT_EQ(BaseFormat(1, 1000, -2).size(), 255u);
  EXPECT_EQ(BaseFormat(1, 0, 100000).size(), 255u);
  // Integer digits are never cut: a number too long for the limit is a row of
  // "*", while surplus decimals and padding are simply cut.
  EXPECT_EQ(Fmt(1e4000L, 0, 2), std::string(255, '*'));
  EXPECT_EQ(Fmt(-1e254L, 0, 0), std::string(255, '*'));
  const std::string longest = Fmt(1e254L, 0, 3);
  ASSERT_EQ(longest.size(), 255u);
  EXPECT_EQ(longest.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_EQ(Fmt(1, 255, -2).substr(0, 4), " 1.0");
}

// The runtime's conversion in the "C" locale is exact; the formatter must give
// the same digits on its own faster path, across the whole exponent range.
std::string OracleFixed(Extended v, int32_t d) {
  char buf[6000];
  std::snprintf(buf, sizeof buf, "%.*Lf", d, std::fabs(v));
  return std::string(v < 0 ? "-" : "") + buf;
}

std::string OracleScientific(Extended v, int32_t width) {
  char buf[400];
  const int32_t after = width - 9;
  std::snprintf(buf, sizeof buf, "%#.*Le", after, std::fabs(v));
  std::string s = buf;
  const size_t e = s.find('e');
  const int exponent = std::atoi(s.c_str() + e + 1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return std::string(v < 0 ? "-" : " ") + s.substr(0, e) + tail;
}

TEST(BaseFormat, AgreesWithExactConversionOnRandomValues) {
  std::mt19937_64 rng(42);
  std::uniform_int_distribution<int> exp2(-200, 200);
  std::uniform_int_distribution<int> decimals(0, 25);
  std::uniform_int_distribution<int> width(9, 40);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t mant = rng() | (uint64_t{1} << 63);
    Extended v = std::ldexp(static_cast<Extended>(mant), exp2(rng) - 63);
    if (i % 3 == 0) v = std::nearbyint(v * 1000) / 1000;  // many near-ties
    if (i % 2 == 0) v = -v;
    const int32_t d = decimals(rng);
    const int32_t w = width(rng);
    ASSERT_EQ(Fmt(v, 0, d), OracleFixed(v, d)) << "d=" << d;
    ASSERT_EQ(Fmt(v, w, -1), OracleScientific(v, w)) << "w=" << w;
  }
}

// Builds a locale with a decimal comma in a private directory, when the
// system's locale compiler is available.
bool UseDecimalCommaLocale() {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "qiv_base_format_locale";
  std::filesystem::create_directories(dir);
  const std::string target = (dir / "de_DE.UTF-8").string();
  if (!std::filesystem::exists(target)) {
    const std::string cmd = "localedef -i de_DE -f UTF-8 '" + target + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0 && !std::filesystem::exists(target)) return false;
  }
  setenv("LOCPATH", dir.c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

TEST(BaseFormat, IgnoresTheProcessLocale) {
  if (!UseDecimalCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma";
  char probe[32];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  const std::string fast = Fmt(1.5L, 0, 1);
  const std::string slow = Fmt(1e200L, 0, 1);
  const std::string sci = Fmt(1e-300L, 12, -2);
  std::setlocale(LC_ALL, "C");
  unsetenv("LOCPATH");
  ASSERT_EQ(std::string(probe), "1,5");  // the locale really is active
  EXPECT_EQ(fast, "1.5");
  EXPECT_EQ(slow.substr(slow.size() - 2), ".0");
  EXPECT_EQ(sci, " 1.000E-0300");
}

}  // namespace
}  // namespace qiv
