// qiv/qivcolors/color_arith.h
//
// Mixing and describing colors: interpolation between two or three colors,
// inversion, red/blue swapping, gray values, a normalised distance and random
// colors. A color's top byte (system colors, "none", "default") is ignored:
// every routine reads only red, green and blue and returns an RGB color whose
// top byte is 0. None of them raises.
#pragma once

#include <cstdint>

#include "qiv/platform/types.h"

namespace qiv {

// The color fraction of the way from A to B, each channel truncated. The
// fraction is clamped to [0, 1] (a NaN counts as 0): 0 gives A, 1 gives B.
TColor InterpolateColor(TColor ColorA, TColor ColorB, double Fraction);

// Runs A -> B over fractions 0..0.5 and B -> C over 0.5..1 (clamped to
// [0, 1], NaN as 0); 0.5 gives exactly B.
TColor Interpolate3Colors(TColor ColorA, TColor ColorB, TColor ColorC, double Fraction);

// Each channel the truncated mean of A and B.
TColor MeanColor(TColor ColorA, TColor ColorB);

// Each channel 255 minus the channel.
TColor InvertColor(TColor Color);

// Red and blue exchanged, green kept.
TColor ReverseRGBColor(TColor Color);

// round(0.3 red + 0.59 green + 0.11 blue), halves to even. The arguments are
// not clamped; a result beyond the 32-bit range saturates.
int32_t RGBtoGray(int32_t Red, int32_t Green, int32_t Blue);
// The gray value g as the color (g, g, g), each channel its low 8 bits.
TColor RGBtoGrayColor(int32_t Red, int32_t Green, int32_t Blue);
// RGBtoGray and RGBtoGrayColor on the channels of a color.
int32_t ColorToGray(TColor Color);
TColor ColorToGrayColor(TColor Color);

// The Euclidean channel distance scaled to [0, 1]: black to white is 1,
// equal colors 0.
double RGBColorDistance(TColor ColorA, TColor ColorB);

// A color whose channels (red, then green, then blue) are drawn uniformly
// from 0..255 with the process-wide generator (RandSeed).
TColor RandomColor();
// Each channel min + Random(max - min + 1), wrapped to 8 bits. A minimum
// above its maximum gives that minimum (the draw is then empty) but still
// advances the generator.
TColor RandomColor(uint8_t RedMin, uint8_t RedMax, uint8_t GreenMin, uint8_t GreenMax,
                   uint8_t BlueMin, uint8_t BlueMax);

}  // namespace qiv
