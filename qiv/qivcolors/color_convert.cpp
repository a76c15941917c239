/*
 * Converts colors between packed TColor values, hexadecimal text, and the HSI, CMY, CMYK and
 * wavelength models. Real results are rounded with RoundHalfEven and unit inputs are limited with
 * Clamp01, so out-of-range or NaN arguments still give defined channel values. The functions share
 * no state and can be called in any order.
 */
#include "qiv/qivcolors/color_convert.h"

#include <cmath>

#include "qiv/platform/text.h"
#include "qiv/qivbase/xml_value_scan.h"
#include "qiv/qivcolors/color_channels.h"

namespace qiv {

using detail::Clamp01;
using detail::PackRGB;
using detail::RoundHalfEven;

String ColorToHexStr(TColor Color) {
  // All eight digits are written, the top byte included.
  return IntToHex(static_cast<uint32_t>(Color), 8);
}

TColor HexStrToColor(const String& s) {
  // Trailing blanks end the digit run anyway, so only the leading ones need
  // skipping before and after the "$".
  std::size_t pos = 0;
  while (pos < s.size() && s[pos] == u' ') ++pos;
  // Unlike the color file's line parser, which skips a "$" only as the line's first character,
  // this accepts it after leading blanks and allows blanks after it.
  if (pos < s.size() && s[pos] == u'$') ++pos;
  while (pos < s.size() && s[pos] == u' ') ++pos;
  return static_cast<TColor>(detail::ScanHexDigits(s, pos));
}

void HSItoRGB(double Hue, double Sat, double Intens, int32_t& Red, int32_t& Green, int32_t& Blue) {
  const double s = Clamp01(Sat);
  const double i = Clamp01(Intens);
  const double hue = (Hue >= 0 && Hue < 360) ? Hue : 0;  // also maps NaN to 0
  const double v = i * 255;
  auto set = [&](double r, double g, double b) {
    Red = static_cast<int32_t>(RoundHalfEven(r));
    Green = static_cast<int32_t>(RoundHalfEven(g));
    Blue = static_cast<int32_t>(RoundHalfEven(b));
  };
  // Zero saturation is a gray of the intensity, whatever the hue.
  if (s == 0) {
    set(v, v, v);
    return;
  }
  // For Hue 90, Sat 1, Intens 1: h = 1.5, sector 1, f = 0.5, q = 127.5 rounded to 128, giving red
  // 128, green 255, blue 0.
  const double h = hue / 60;
  const auto sector = static_cast<int32_t>(h);  // 0..5: the hue is below 360
  const double f = h - sector;
  const double p = i * (1 - s) * 255;
  const double q = i * (1 - f * s) * 255;
  const double t = i * (1 - (1 - f) * s) * 255;
  switch (sector) {
    case 0:
      set(v, t, p);
      break;
    case 1:
      set(q, v, p);
      break;
    case 2:
      set(p, v, t);
      break;
    case 3:
      set(p, q, v);
      break;
    case 4:
      set(t, p, v);
      break;
    default:
      set(v, p, q);
      break;
  }
}

void RGBtoHSI(int32_t Red, int32_t Green, int32_t Blue, double& Hue, double& Sat, double& Intens) {
  // Doubles throughout: the arguments are not limited to 0..255 and integer
  // differences of extreme values would overflow.
  const double r = Red, g = Green, b = Blue;
  double max = r, min = r;
  int32_t maxChannel = 0;  // ties go to the earlier channel
  if (g > max) {
    max = g;
    maxChannel = 1;
  }
  if (b > max) {
    max = b;
    maxChannel = 2;
  }
  if (g < min) min = g;
  if (b < min) min = b;
  Intens = max / 255;
  // Black returns hue 0, while any other gray returns hue -1 below.
  if (max == 0) {
    Sat = 0;
    Hue = 0;
    return;
  }
  Sat = (max - min) / max;
  if (Sat == 0) {
    Hue = -1;
    return;
  }
  const double d = max - min;
  double h;
  // The maximal channel picks the sector: for (255, 128, 0) red wins and h = 128 / 255 * 60, about
  // 30.1 degrees.
  if (maxChannel == 0)
    h = (g - b) / d;
  else if (maxChannel == 1)
    h = (b - r) / d + 2;
  else
    h = (r - g) / d + 4;
  h *= 60;
  // Hues below zero come from red-maximal colors with more blue than green, such as (255, 0, 128)
  // at about -30.1, wrapped to about 329.9.
  if (h < 0) h += 360;
  Hue = h;
}

void CMYtoRGB(double Cyan, double Magenta, double Yellow, uint8_t& Red, uint8_t& Green,
              uint8_t& Blue) {
  auto channel = [](double v) {
    // Each ink is limited to 0..1 before inversion, so a cyan of 1.5 gives red 0.
    return static_cast<uint8_t>(RoundHalfEven((1 - Clamp01(v)) * 255));
  };
  Red = channel(Cyan);
  Green = channel(Magenta);
  Blue = channel(Yellow);
}

void RGBtoCMY(uint8_t Red, uint8_t Green, uint8_t Blue, double& Cyan, double& Magenta,
              double& Yellow) {
  Cyan = 1 - Red / 255.0;
  Magenta = 1 - Green / 255.0;
  Yellow = 1 - Blue / 255.0;
}

void CMYKtoCMY(double& Cyan, double& Magenta, double& Yellow, double Black) {
  // Adding black back can exceed 1, hence the clamp.
  Cyan = Clamp01(Cyan + Black);
  Magenta = Clamp01(Magenta + Black);
  Yellow = Clamp01(Yellow + Black);
}

void CMYtoCMYK(double& Cyan, double& Magenta, double& Yellow, double& Black) {
  // Black takes the smallest ink and is removed from all three, so (0.2, 0.5, 0.7) becomes (0,
  // 0.3, 0.5) with black 0.2.
  Black = Cyan;
  if (Magenta < Black) Black = Magenta;
  if (Yellow < Black) Black = Yellow;
  Cyan -= Black;
  Magenta -= Black;
  Yellow -= Black;
}

TColor WavelengthToColor(int32_t Wavelength, double Gamma) {
  const double w = Wavelength;
  double r = 0, g = 0, b = 0;
  // Outside 380..780 every channel stays 0, so the color is black.
  if (w >= 380 && w < 440) {
    r = (440 - w) / 60;
    b = 1;
  } else if (w >= 440 && w < 490) {
    g = (w - 440) / 50;
    b = 1;
  } else if (w >= 490 && w < 510) {
    g = 1;
    b = (510 - w) / 20;
  } else if (w >= 510 && w < 580) {
    r = (w - 510) / 70;
    g = 1;
  } else if (w >= 580 && w < 645) {
    r = 1;
    g = (645 - w) / 65;
  } else if (w >= 645 && w < 780) {
    r = 1;
  }
  // Light fades towards both ends of the visible range.
  double factor;
  if (w > 700)
    factor = 0.3 + 0.7 * (780 - w) / 80;
  else if (w >= 420)
    factor = 1;
  else
    factor = 0.3 + 0.7 * (w - 380) / 40;
  // Past about 814 the fade formula goes negative; the clamp keeps the factor at 0 or above.
  if (factor < 0) factor = 0;
  auto channel = [&](double base) -> int64_t {
    const double x = base * factor;
    // log(0) is not finite, so a zero channel returns 0 before the power.
    if (x == 0) return 0;
    // exp(Gamma * log(x)) is x raised to Gamma; at 600 with Gamma 0.8, green 45/65 gives about
    // 190.
    return RoundHalfEven(255 * std::exp(Gamma * std::log(x)));
  };
  // Red goes in the low byte, so that example packs red 255 and green 190 as 0x00BEFF.
  return PackRGB(channel(r), channel(g), channel(b));
}

}  // namespace qiv
