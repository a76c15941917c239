/*
 * Unit tests for the conversions in color_convert.h: hex text in both directions with round trips,
 * RGBtoHSI against hand-worked hexcone values, HSItoRGB clamping and half-to-even rounding,
 * HSItoRGB as the inverse of RGBtoHSI over a grid of the color cube, the CMY and CMYK pairs, and
 * WavelengthToColor at the band edges. Each table test prints its inputs on failure.
 */
#include "qiv/qivcolors/color_convert.h"

#include <gtest/gtest.h>

#include <limits>

#include "qiv/platform/text.h"

namespace qiv {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ColorHexText, WritesEightUpperCaseDigits) {
  EXPECT_EQ(ColorToHexStr(0x00FF0000), u"00FF0000");
  EXPECT_EQ(ColorToHexStr(static_cast<TColor>(0xFF00000F)), u"FF00000F");
  // -1 has all 32 bits set, so all eight digits are F.
  EXPECT_EQ(ColorToHexStr(-1), u"FFFFFFFF");
  EXPECT_EQ(ColorToHexStr(0xabcdef), u"00ABCDEF");
}

TEST(ColorHexText, ReadsLeniently) {
  struct Case {
    const char* text;
    TColor expected;
  } const cases[] = {
      {"  $ff00  ", 65280},
      {"12G4", 18},
      {"", 0},
      {"   ", 0},
      {"$", 0},
      {"zz", 0},
      {"$ 1a", 0x1A},
      {"  $FF00000F", static_cast<TColor>(0xFF00000F)},
      {"$$1", 0},
      {"1 2", 1},
      {"123456789", 0x23456789},  // wraps in 32 bits
  };
  // Traces: "12G4" stops at G, giving 0x12 = 18; "$$1" skips only one "$", so the second one stops
  // the scan at 0; "1 2" stops at the inner blank, giving 1; nine digits push the leading 1 out of
  // 32 bits.
  for (const Case& c : cases) EXPECT_EQ(HexStrToColor(Utf8ToString(c.text)), c.expected) << c.text;
  // Writing then reading back must give the same value, including negative and top-byte values.
  for (TColor v : {0, 0x00FF0000, -1, 0x7FFFFFFF, static_cast<TColor>(0x20000000)})
    EXPECT_EQ(HexStrToColor(ColorToHexStr(v)), v);
}

struct Hsi {
  double h, s, i;
};

TEST(RGBtoHSI, FollowsTheHexconeModel) {
  struct Case {
    int32_t r, g, b;
    Hsi expected;
  } const cases[] = {
      {0, 0, 0, {0, 0, 0}},
      {128, 128, 128, {-1, 0, 128 / 255.0}},
      {255, 0, 0, {0, 1, 1}},
      {0, 255, 0, {120, 1, 1}},
      {0, 0, 255, {240, 1, 1}},
      {255, 0, 255, {300, 1, 1}},  // red and blue tie: red is the maximum channel
      {255, 255, 0, {60, 1, 1}},
      {100, 50, 0, {30, 1, 100 / 255.0}},
      {200, 100, 100, {0, 0.5, 200 / 255.0}},
  };
  for (const Case& c : cases) {
    Hsi got{};
    // The expected values work out as follows: for 100,50,0 the hue is 60 * (50 - 0) / (100 - 0) =
    // 30 and the saturation is (100 - 0) / 100 = 1; for 200,100,100 the saturation is 100 / 200 =
    // 0.5.
    RGBtoHSI(c.r, c.g, c.b, got.h, got.s, got.i);
    EXPECT_DOUBLE_EQ(got.h, c.expected.h) << c.r << "," << c.g << "," << c.b;
    EXPECT_DOUBLE_EQ(got.s, c.expected.s) << c.r << "," << c.g << "," << c.b;
    EXPECT_DOUBLE_EQ(got.i, c.expected.i) << c.r << "," << c.g << "," << c.b;
  }
}

TEST(HSItoRGB, ClampsAndRoundsHalvesToEven) {
  struct Case {
    Hsi in;
    int32_t r, g, b;
  } const cases[] = {
      {{360, 1, 1}, 255, 0, 0},                                  // a hue of 360 counts as 0
      {{-1, 0, 0.5}, 128, 128, 128}, {{0, 0, 0.3}, 76, 76, 76},  // 76.5 rounds to the even 76
      {{120, 2, 1.5}, 0, 255, 0},    {{240, -1, 1}, 255, 255, 255},
      {{300, 1, 1}, 255, 0, 255},    {{30, 1, 1}, 255, 128, 0},  // 127.5 rounds to 128
      {{kNaN, kNaN, kNaN}, 0, 0, 0}, {{359.999999, 1, 1}, 255, 0, 0},
  };
  for (const Case& c : cases) {
    // Outputs start at -9 so that a channel left unset would fail.
    int32_t r = -9, g = -9, b = -9;
    HSItoRGB(c.in.h, c.in.s, c.in.i, r, g, b);
    EXPECT_EQ(r, c.r) << c.in.h << " " << c.in.s << " " << c.in.i;
    EXPECT_EQ(g, c.g) << c.in.h << " " << c.in.s << " " << c.in.i;
    EXPECT_EQ(b, c.b) << c.in.h << " " << c.in.s << " " << c.in.i;
  }
}

TEST(HSItoRGB, InvertsRGBtoHSIOverTheColorCube) {
  // Steps of 15, 17 and 51 divide 255, so every channel reaches both 0 and 255. The grid therefore
  // includes black, white and grays, whose hue of -1 must also map back.
  for (int32_t r = 0; r < 256; r += 15)
    for (int32_t g = 0; g < 256; g += 17)
      for (int32_t b = 0; b < 256; b += 51) {
        double h, s, i;
        RGBtoHSI(r, g, b, h, s, i);
        int32_t r2, g2, b2;
        HSItoRGB(h, s, i, r2, g2, b2);
        ASSERT_EQ(r2, r) << r << "," << g << "," << b;
        ASSERT_EQ(g2, g) << r << "," << g << "," << b;
        ASSERT_EQ(b2, b) << r << "," << g << "," << b;
      }
}

TEST(CMYandCMYK, ConvertAndClamp) {
  uint8_t r, g, b;
  // Worked: cyan 0.5 gives 255 * 0.5 = 127.5 for red; magenta 1.2 clamps to 1 (green 0) and yellow
  // -0.5 clamps to 0 (blue 255).
  CMYtoRGB(0.5, 1.2, -0.5, r, g, b);
  EXPECT_EQ(r, 128);  // 127.5 to even
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 255);
  CMYtoRGB(kNaN, 0, 1, r, g, b);
  EXPECT_EQ(r, 255);

  double c, m, y, k;
  RGBtoCMY(255, 0, 51, c, m, y);
  EXPECT_DOUBLE_EQ(c, 0);
  EXPECT_DOUBLE_EQ(m, 1);
  EXPECT_DOUBLE_EQ(y, 0.8);

  c = 0.2, m = 0.5, y = 0.7;
  // Black is the smallest of 0.2, 0.5 and 0.7, and CMYKtoCMY then adds it back exactly.
  CMYtoCMYK(c, m, y, k);
  EXPECT_DOUBLE_EQ(k, 0.2);
  EXPECT_DOUBLE_EQ(c, 0);
  EXPECT_DOUBLE_EQ(m, 0.3);
  EXPECT_DOUBLE_EQ(y, 0.5);
  CMYKtoCMY(c, m, y, k);
  EXPECT_DOUBLE_EQ(c, 0.2);
  EXPECT_DOUBLE_EQ(m, 0.5);
  EXPECT_DOUBLE_EQ(y, 0.7);

  c = 0.5, m = 0.9, y = -0.5;
  // The sums 0.8, 1.2 and -0.2 clamp to 0.8, 1 and 0.
  CMYKtoCMY(c, m, y, 0.3);
  EXPECT_DOUBLE_EQ(c, 0.8);
  EXPECT_DOUBLE_EQ(m, 1);
  EXPECT_DOUBLE_EQ(y, 0);
}

TEST(WavelengthToColor, CoversTheVisibleRange) {
  struct Case {
    int32_t w;
    double gamma;
    TColor expected;
  } const cases[] = {
      {379, 1, 0},        {780, 1, 0},        {-5, 1, 0},
      {380, 1, 0x4C004C},  // factor 0.3: 76.5 rounds to 76
      {440, 1, 0xFF0000}, {490, 1, 0xFFFF00}, {510, 1, 0x00FF00},
      {550, 1, 0x00FF92}, {645, 1, 0x0000FF}, {700, 1, 0x0000FF},
      {750, 1, 0x00008F},  // factor 0.5625
      {550, kNaN, 0},
  };
  // Expected values hold red in the low byte: 0x4C004C is 76 in both red and blue.
  for (const Case& c : cases)
    EXPECT_EQ(WavelengthToColor(c.w, c.gamma), c.expected) << c.w << " " << c.gamma;
  // Gamma below 1 lifts partial channels: (645 - 600) / 65 = 0.69 gives 190.
  EXPECT_EQ(WavelengthToColor(600, 0.8), 0x00BEFF);
}

}  // namespace
}  // namespace qiv
