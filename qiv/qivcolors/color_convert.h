// qiv/qivcolors/color_convert.h
//
// Conversions between a color and other descriptions of it: hexadecimal
// text, the HSI (hexcone) model, CMY and CMYK, and the color of a light
// wavelength. Rounding to integers is to the nearest, halves to even.
// Out-of-range inputs are clamped as each routine says; none raises.
#pragma once

#include <cstdint>

#include "qiv/platform/types.h"

namespace qiv {

// The full 32-bit value as exactly 8 upper-case hexadecimal digits, most
// significant first, no prefix: blue gives "00FF0000"; a system color keeps
// its top byte ("FF00000F").
String ColorToHexStr(TColor Color);

// Reads hexadecimal text: blanks (code 32) are stripped from both ends, one
// leading "$" is skipped, then blanks, then digits of either case are
// accumulated (wrapping in 32 bits) up to the first other character. Text
// without digits gives 0.
TColor HexStrToColor(const String& s);

// Hue in degrees, saturation and intensity in [0, 1] to red, green, blue in
// 0..255. Saturation and intensity are clamped to [0, 1]; a hue outside
// [0, 360) (and a NaN anywhere) counts as 0.
void HSItoRGB(double Hue, double Sat, double Intens, int32_t& Red, int32_t& Green, int32_t& Blue);

// Red, green, blue (0..255) to hue in degrees [0, 360), saturation and
// intensity in [0, 1]. Black gives hue 0, every other gray hue -1.
void RGBtoHSI(int32_t Red, int32_t Green, int32_t Blue, double& Hue, double& Sat, double& Intens);

// Cyan, magenta, yellow in [0, 1] (clamped; NaN as 0) to red, green, blue.
void CMYtoRGB(double Cyan, double Magenta, double Yellow, uint8_t& Red, uint8_t& Green,
              uint8_t& Blue);
// Red, green, blue to cyan, magenta, yellow in [0, 1].
void RGBtoCMY(uint8_t Red, uint8_t Green, uint8_t Blue, double& Cyan, double& Magenta,
              double& Yellow);

// Adds black to each of cyan, magenta and yellow, each sum clamped to [0, 1].
void CMYKtoCMY(double& Cyan, double& Magenta, double& Yellow, double Black);
// Takes the smallest of cyan, magenta and yellow out as black.
void CMYtoCMYK(double& Cyan, double& Magenta, double& Yellow, double& Black);

// The color of light of the given wavelength in nanometres, shaped by gamma
// (typically 0.8). Wavelengths outside 380..779 give black; a gamma that
// makes a channel undefined (NaN) gives 0 in that channel.
TColor WavelengthToColor(int32_t Wavelength, double Gamma);

}  // namespace qiv
