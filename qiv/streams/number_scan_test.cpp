/*
 * Tests both stream scanners on strings, a file and a pipe stream. Each check covers the value and
 * also the stream position after the call, since callers rely on a scanner consuming exactly the
 * number and its end byte.
 */
#include "qiv/streams/number_scan.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

#include "qiv/platform/text.h"
#include "qiv/streams/stream_test_util.h"

namespace qiv {
namespace {

TEST(ScanStreamDecimal, ReadsSignedIntegersAndConsumesTheEndByte) {
  const struct {
    std::string input;
    int32_t value;
    int64_t position;
  } cases[] = {
      {"  -42;x", -42, 6},
      {"\t7", 0, 1},
      {"+15 ", 15, 4},
      {"\r\n 8x", 8, 5},
      {"", 0, 0},
      {"-", 0, 1},
      {"2147483647", 2147483647, 10},
      {"-2147483648", std::numeric_limits<int32_t>::min(), 11},
      {"4294967297", 1, 10},  // wraps at 32 bits
  };
  // "\t7" gives 0 at position 1 because the tab is not skipped and ends the scan; "4294967297" is
  // 2^32 + 1, so it wraps to 1.
  for (const auto& c : cases) {
    TStringStream s{c.input};
    EXPECT_EQ(ScanStreamDecimal(s), c.value) << c.input;
    EXPECT_EQ(s.Position(), c.position) << c.input;
  }
}

TEST(ScanStreamDecimal, SuccessiveNumbersFromFileAndForwardOnlyStreams) {
  // The blank, CR LF and comma each end one number. Each call must stop right after that byte, or
  // the next call would lose digits.
  const std::string text = "12 34\r\n-56,78";
  const auto path = std::filesystem::temp_directory_path() / "qiv_scan_decimal.txt";
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  {
    TFileStream file(Utf8ToString(path.string()), fmOpenRead);
    test::TPipeStream pipe(text);
    for (TStream* s : {static_cast<TStream*>(&file), static_cast<TStream*>(&pipe)}) {
      EXPECT_EQ(ScanStreamDecimal(*s), 12);
      EXPECT_EQ(ScanStreamDecimal(*s), 34);
      EXPECT_EQ(ScanStreamDecimal(*s), -56);
      EXPECT_EQ(ScanStreamDecimal(*s), 78);
    }
  }
  // The file stream was closed at the end of the block above, before removal.
  std::filesystem::remove(path);
}

struct FPCase {
  std::string input;
  bool allowExponent;
  int32_t mode;
  double value;
  int64_t position;  // after the call
};

TEST(ScanStreamFPNum, FollowsTheScannerStates) {
  const FPCase cases[] = {
      {"3,5", true, 1, 3.0, 2},
      {"3,5", true, 3, 3.5, 3},
      {"3,5x", true, 2, 3.5, 4},
      {"3.5", true, 0, 3.0, 2},
      {"5.", true, 1, 5.0, 2},
      {"-.25E1;", true, 1, -2.5, 7},
      {"-.25E1", false, 1, -0.25, 5},
      {" \t\r\n 12e-2 z", true, 1, 0.12, 11},
      {"+7e+2", true, 1, 700.0, 5},
      {"1E99999", true, 1, 1.7e308, 7},
      {"-1E99999", true, 1, -1.7e308, 8},
      {"1E-99999", true, 1, 0.0, 8},
      {"abc", true, 1, 0.0, 1},
      {"- 5", true, 1, 0.0, 2},
      {"1E+x", true, 1, 0.0, 4},
      {"", true, 1, 0.0, 0},
      {"2e5", true, 1, 200000.0, 3},
      {"4e3", false, 1, 4.0, 2},
      {".E5 ", true, 1, 0.0, 4},  // no mantissa digits: zero, not an overflow
      {"-.e-7", true, 3, 0.0, 5},
      {"5.E2", true, 1, 500.0, 4},
  };
  // "5." ends at the stream end, so the position stays 2; "1E-99999" caps the negative exponent
  // too and gives 0; "3.5" in mode 0 stops at the dot, which is consumed.
  for (const FPCase& c : cases) {
    TStringStream s{c.input};
    EXPECT_EQ(ScanStreamFPNum(s, c.allowExponent, c.mode), c.value)
        << c.input << " exp " << c.allowExponent << " mode " << c.mode;
    EXPECT_EQ(s.Position(), c.position) << c.input;
  }
}

TEST(ScanStreamFPNum, HugeMantissaIsClampedNotLost) {
  // 500 integer digits with the largest kept exponent exceed even the
  // extended range; the result is the clamp value with the right sign.
  for (const char* sign : {"", "-"}) {
    TStringStream s{sign + std::string(1, '9') + std::string(500, '0') + "E4200 "};
    EXPECT_EQ(ScanStreamFPNum(s, true, 1), *sign ? -1.7e308 : 1.7e308);
  }
}

TEST(ScanStreamFPNum, IgnoresTheProcessLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE"))
    GTEST_SKIP() << "no German locale installed";
  // German locales use a comma as the decimal separator, so a locale-aware conversion would
  // misread this text.
  TStringStream s{std::string("2.75 ")};
  const double v = ScanStreamFPNum(s, true, 1);
  // The locale is restored before the check, so a failure does not leave it changed for later
  // tests.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(v, 2.75);
}

}  // namespace
}  // namespace qiv
