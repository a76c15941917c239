/*
 * Implements the color arithmetic on the red, green and blue channels that the color_channels.h
 * helpers read and pack. Interpolation clamps its fraction first and then blends each channel with
 * truncation, and the three-color form picks one half and rescales the fraction. Gray values round
 * half to even and then saturate to 32 bits. Random colors draw red, then green, then blue from
 * the process-wide Random.
 */
#include "qiv/qivcolors/color_arith.h"

#include <cmath>
#include <limits>

#include "qiv/platform/random.h"
#include "qiv/qivcolors/color_channels.h"

namespace qiv {

using detail::BlueOf;
using detail::GreenOf;
using detail::PackRGB;
using detail::RedOf;

namespace {

// truncate(a + (b - a) * f) per channel; f is already limited to [0, 1].
TColor Blend(TColor a, TColor b, double f) {
  // Each channel is blended on its own. For example, a = 255, b = 0 and f = 0.5 give 127.5, which
  // truncates to 127 (0x7F), the same as 0 to 255.
  auto channel = [f](int32_t ca, int32_t cb) { return detail::TruncateToInt(ca + (cb - ca) * f); };
  return PackRGB(channel(RedOf(a), RedOf(b)), channel(GreenOf(a), GreenOf(b)),
                 channel(BlueOf(a), BlueOf(b)));
}

// The channels are not clamped, so the rounded weighted sum can lie outside the int32 range; it is
// pinned to the nearest end rather than converted out of range.
int32_t SaturateToInt32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace

TColor InterpolateColor(TColor ColorA, TColor ColorB, double Fraction) {
  return Blend(ColorA, ColorB, detail::Clamp01(Fraction));
}

TColor Interpolate3Colors(TColor ColorA, TColor ColorB, TColor ColorC, double Fraction) {
  const double f = detail::Clamp01(Fraction);
  // Above the midpoint the second half is rescaled to 0..1: f = 0.75 gives (0.75 - 0.5) * 2 = 0.5
  // between B and C. Exactly 0.5 takes the lower branch with fraction 1, which gives B.
  if (f > 0.5) return Blend(ColorB, ColorC, (f - 0.5) * 2);
  return Blend(ColorA, ColorB, f * 2);
}

TColor MeanColor(TColor ColorA, TColor ColorB) {
  return InterpolateColor(ColorA, ColorB, 0.5);
}

TColor InvertColor(TColor Color) {
  return PackRGB(255 - RedOf(Color), 255 - GreenOf(Color), 255 - BlueOf(Color));
}

TColor ReverseRGBColor(TColor Color) {
  return PackRGB(BlueOf(Color), GreenOf(Color), RedOf(Color));
}

int32_t RGBtoGray(int32_t Red, int32_t Green, int32_t Blue) {
  return SaturateToInt32(detail::RoundHalfEven(0.3 * Red + 0.59 * Green + 0.11 * Blue));
}

TColor RGBtoGrayColor(int32_t Red, int32_t Green, int32_t Blue) {
  const int32_t g = RGBtoGray(Red, Green, Blue);
  return PackRGB(g, g, g);
}

int32_t ColorToGray(TColor Color) {
  return RGBtoGray(RedOf(Color), GreenOf(Color), BlueOf(Color));
}

TColor ColorToGrayColor(TColor Color) {
  return RGBtoGrayColor(RedOf(Color), GreenOf(Color), BlueOf(Color));
}

double RGBColorDistance(TColor ColorA, TColor ColorB) {
  const double dr = RedOf(ColorA) - RedOf(ColorB);
  const double dg = GreenOf(ColorA) - GreenOf(ColorB);
  const double db = BlueOf(ColorA) - BlueOf(ColorB);
  // Dividing by the largest possible squared distance, black to white, before the root keeps the
  // result in [0, 1].
  return std::sqrt((dr * dr + dg * dg + db * db) / 195075.0);  // 3 * 255^2
}

TColor RandomColor() {
  // Separate statements fix the draw order red, green, blue. Inside one PackRGB call the order in
  // which arguments are evaluated would be unspecified.
  const int32_t red = Random(256);
  const int32_t green = Random(256);
  const int32_t blue = Random(256);
  return PackRGB(red, green, blue);
}

TColor RandomColor(uint8_t RedMin, uint8_t RedMax, uint8_t GreenMin, uint8_t GreenMax,
                   uint8_t BlueMin, uint8_t BlueMax) {
  // max - min + 1 is computed in int, so a minimum above its maximum passes 0 or less (9 and 3
  // pass -5), and the draw yields just the minimum.
  const int32_t red = RedMin + Random(RedMax - RedMin + 1);
  const int32_t green = GreenMin + Random(GreenMax - GreenMin + 1);
  const int32_t blue = BlueMin + Random(BlueMax - BlueMin + 1);
  return PackRGB(red, green, blue);
}

}  // namespace qiv
