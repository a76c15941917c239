/*
 * Tests the color arithmetic on fixed inputs. These include the system color kBtnFace, whose top
 * byte must be dropped, a NaN fraction, channels far outside 0..255 for the gray value, and random
 * colors. The random colors are replayed by resetting RandSeed and repeating the same Random calls
 * in the same order.
 */
#include "qiv/qivcolors/color_arith.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "qiv/platform/random.h"

namespace qiv {
namespace {

constexpr TColor kBlack = 0x000000;
constexpr TColor kWhite = 0xFFFFFF;
// The button face system color: its low byte reads as red 15.
constexpr TColor kBtnFace = static_cast<TColor>(0xFF00000F);
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(InterpolateColor, ClampsTheFractionAndTruncatesChannels) {
  struct Case {
    TColor a, b;
    double f;
    TColor expected;
  } const cases[] = {
      {0x102030, 0x405060, 0, 0x102030},
      {0x102030, 0x405060, 1, 0x405060},
      {0x102030, 0x405060, 1.7, 0x405060},
      {0x102030, 0x405060, -1, 0x102030},
      {0x102030, 0x405060, kNaN, 0x102030},
      {0x000000, 0x0000FF, 0.5, 0x00007F},
      {0x0000FF, 0x000000, 0.5, 0x00007F},  // truncated towards zero, not down
      {0x000000, 0xFFFFFF, 0.999, 0xFEFEFE},
      {kBtnFace, static_cast<TColor>(0x1FFFFFFF), 0, 0x00000F},  // top bytes dropped
  };
  // In the 0.999 row each channel is 255 * 0.999 = 254.745, truncated to 254 (0xFE). The last row
  // expects only kBtnFace's red 15 back at fraction 0.
  for (const Case& c : cases)
    EXPECT_EQ(InterpolateColor(c.a, c.b, c.f), c.expected)
        << std::hex << c.a << " " << c.b << " " << c.f;
}

TEST(Interpolate3Colors, RunsThroughTheMiddleColor) {
  const TColor a = 0x000000, b = 0x0000FF, c = 0xFF00FF;
  EXPECT_EQ(Interpolate3Colors(a, b, c, 0.5), b);
  EXPECT_EQ(Interpolate3Colors(a, b, c, 0.75), 0x7F00FF);  // truncated midpoint of B and C
  // 0.25 is halfway from A to B: 255 * 0.5 = 127.5, truncated to 0x7F.
  EXPECT_EQ(Interpolate3Colors(a, b, c, 0.25), 0x00007F);
  EXPECT_EQ(Interpolate3Colors(a, b, c, -3), a);
  EXPECT_EQ(Interpolate3Colors(a, b, c, 9), c);
  // In blue, 1 + (255 - 1) * 0.5 = 128 exactly, so the mean is 0x80.
  EXPECT_EQ(MeanColor(0x000001, 0x0000FF), 0x000080);
}

TEST(ColorArith, InvertReverseAndGrayReadOnlyTheLowThreeBytes) {
  EXPECT_EQ(InvertColor(0x00FF0000), 0x0000FFFF);
  // kBtnFace reads as red 15, green 0, blue 0; inverted that is 240, 255, 255, packed as 0xFFFFF0.
  EXPECT_EQ(InvertColor(kBtnFace), 0xFFFFF0);
  EXPECT_EQ(ReverseRGBColor(0x00123456), 0x00563412);
  EXPECT_EQ(ReverseRGBColor(kBtnFace), 0x0F0000);
  EXPECT_EQ(ColorToGray(kBtnFace), RGBtoGray(15, 0, 0));
  EXPECT_EQ(ColorToGrayColor(kWhite), kWhite);
  EXPECT_DOUBLE_EQ(RGBColorDistance(kBtnFace, 0x00000F), 0);
}

TEST(RGBtoGray, RoundsHalvesToEvenAndDoesNotClamp) {
  EXPECT_EQ(RGBtoGray(5, 0, 0), 2);   // 1.5
  EXPECT_EQ(RGBtoGray(15, 0, 0), 4);  // 4.5
  EXPECT_EQ(RGBtoGray(0, 100, 0), 59);
  EXPECT_EQ(RGBtoGray(255, 255, 255), 255);
  // 0.3 * 1000 = 300: there is no clamp to 255, and -10 likewise gives -3.
  EXPECT_EQ(RGBtoGray(1000, 0, 0), 300);
  EXPECT_EQ(RGBtoGray(-10, 0, 0), -3);
  // Far outside the channel range the weighted sum leaves the 32-bit range;
  // the result saturates instead of being undefined.
  EXPECT_EQ(RGBtoGray(INT_MAX, INT_MAX, INT_MAX), INT_MAX);
  EXPECT_EQ(RGBtoGray(INT_MIN, INT_MIN, INT_MIN), INT_MIN);
  // The packed gray keeps the low 8 bits of 300.
  EXPECT_EQ(RGBtoGrayColor(1000, 0, 0), 0x2C2C2C);
}

TEST(RGBColorDistance, IsNormalisedToOne) {
  EXPECT_DOUBLE_EQ(RGBColorDistance(kBlack, kWhite), 1);
  EXPECT_DOUBLE_EQ(RGBColorDistance(0x123456, 0x123456), 0);
  // Only blue differs, by 255, so the distance is sqrt(255^2 / (3 * 255^2)) = sqrt(1/3).
  EXPECT_DOUBLE_EQ(RGBColorDistance(kBlack, 0x0000FF), std::sqrt(1.0 / 3));
}

TEST(RandomColor, DrawsRedGreenBlueFromTheProcessGenerator) {
  // Resetting RandSeed replays the generator, so these three draws are the ones RandomColor makes,
  // packed as red + 256 green + 65536 blue.
  RandSeed = 12345;
  const int32_t r = Random(256), g = Random(256), b = Random(256);
  RandSeed = 12345;
  EXPECT_EQ(RandomColor(), r + 256 * g + 65536 * b);

  RandSeed = 777;
  // The ranges hold 11, 1 and 56 values (10..20, 7..7, 200..255). The one-value range still draws,
  // and that draw is 0, as dg confirms.
  const int32_t dr = Random(11), dg = Random(1), db = Random(56);
  RandSeed = 777;
  EXPECT_EQ(RandomColor(10, 20, 7, 7, 200, 255), (10 + dr) + 256 * 7 + 65536 * (200 + db));
  EXPECT_EQ(dg, 0);

  // Repeated draws must stay within each range, and the top byte must stay 0.
  for (int i = 0; i < 200; ++i) {
    const TColor c = RandomColor(250, 255, 0, 3, 128, 128);
    EXPECT_GE(c & 0xFF, 250);
    EXPECT_LE((c >> 8) & 0xFF, 3);
    EXPECT_EQ((c >> 16) & 0xFF, 128);
    EXPECT_EQ(c >> 24, 0);
  }
  // A minimum above its maximum gives that minimum.
  EXPECT_EQ(RandomColor(9, 3, 9, 3, 9, 3), 0x090909);
}

}  // namespace
}  // namespace qiv
