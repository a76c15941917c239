// qiv/qivcolors/color_channels.h
//
// Internal helpers of the color routines: splitting a color into its 8-bit
// channels, packing channels back, and the two real-to-integer steps every
// conversion uses. Not part of the public interface.
#pragma once

#include <cmath>
#include <cstdint>

#include "qiv/platform/types.h"

namespace qiv::detail {

// The channels of the low three bytes; the top byte (system colors, "none",
// "default") is never looked at.
constexpr int32_t RedOf(TColor c) {
  return c & 0xFF;
}
constexpr int32_t GreenOf(TColor c) {
  return (c >> 8) & 0xFF;
}
constexpr int32_t BlueOf(TColor c) {
  return (c >> 16) & 0xFF;
}

// red + 256 * green + 65536 * blue, keeping the low 8 bits of each.
constexpr TColor PackRGB(int64_t red, int64_t green, int64_t blue) {
  return static_cast<TColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// Rounds to the nearest integer, halves to even. A NaN gives 0 and values
// beyond the 64-bit range saturate, so that no input makes the conversion
// undefined.
inline int64_t RoundHalfEven(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.2e18) return INT64_MAX;
  if (v <= -9.2e18) return INT64_MIN;
  return static_cast<int64_t>(std::nearbyint(v));
}

// Drops the fraction (towards zero), with the same guards as RoundHalfEven.
inline int64_t TruncateToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.2e18) return INT64_MAX;
  if (v <= -9.2e18) return INT64_MIN;
  return static_cast<int64_t>(v);
}

// v limited to [0, 1]; a NaN counts as 0.
inline double Clamp01(double v) {
  if (!(v > 0)) return 0;
  return v > 1 ? 1 : v;
}

}  // namespace qiv::detail
