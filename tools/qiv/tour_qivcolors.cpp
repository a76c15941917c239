// Tour lines of qivcolors: color arithmetic and conversions, and the color
// array filled from a palette.
#include <cstdio>
#include <ostream>
#include <string>

#include "qiv/platform/text.h"
#include "qiv/qivcolors.h"
#include "tools/qiv/command.h"

namespace {

// Writes one tour section about qivcolors. Color arithmetic, conversion and palette filling are
// each applied to fixed inputs. Hex and Fixed format results uniformly: colors as hex strings, and
// doubles with a set number of decimals independent of stream state.
std::string Hex(qiv::TColor c) {
  return qiv::StringToUtf8(qiv::ColorToHexStr(c));
}

// The precision is passed through %.*f, so each call chooses its own number of decimals.
std::string Fixed(double v, int decimals) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

void ShowQivcolors(std::ostream& out) {
  // Red sits in the low byte, so 0x0000FF is pure red and 0xFF0000 is pure blue.
  const qiv::TColor red = 0x0000FF, blue = 0xFF0000;
  out << "colors are 32-bit values with red in the low byte: red = " << Hex(red)
      << ", blue = " << Hex(blue)
      << ", HexStrToColor(\" $ff00 \") = " << qiv::HexStrToColor(u" $ff00 ") << "\n";
  out << "InterpolateColor(red, blue, 0.25) = " << Hex(qiv::InterpolateColor(red, blue, 0.25))
      << ", InvertColor(red) = " << Hex(qiv::InvertColor(red))
      << ", ColorToGray(red) = " << qiv::ColorToGray(red) << "\n";
  double h, s, i;
  // The components are given on a 0 to 255 scale: full red, half green and no blue, an orange.
  qiv::RGBtoHSI(255, 128, 0, h, s, i);
  out << "RGBtoHSI(255, 128, 0) = hue " << Fixed(h, 2) << ", saturation " << Fixed(s, 2)
      << ", intensity " << Fixed(i, 2)
      << "; WavelengthToColor(580, 0.8) = " << Hex(qiv::WavelengthToColor(580, 0.8)) << "\n";
  // Black and white are at opposite corners of the RGB cube, 0 and 0xFFFFFF, so this is the
  // largest distance two colors can have.
  out << "RGBColorDistance(black, white) = " << Fixed(qiv::RGBColorDistance(0, 0xFFFFFF), 1)
      << "\n";
  qiv::TColorArray palette(nullptr);
  // The size is set before filling, so the palette's 4 bands are spread over 8 entries.
  palette.Resize(8);
  palette.FillByInterpolation(4, qiv::ColorArray_Geo1);
  out << "an 8-entry array in 4 bands of the Geo1 palette:";
  // Entries are read 1-based, from 1 up to Size().
  for (int32_t k = 1; k <= palette.Size(); ++k) out << " " << Hex(palette.GetColorElem(k));
  double distance = 0;
  // The index is returned, and the distance to that entry is stored through the second argument.
  const int32_t ix = palette.ColorToIndex(0x90A090, distance);
  out << "\nthe entry nearest to 0090A090 is " << ix << " at distance " << Fixed(distance, 3)
      << "\n";
}

qiv::tool::TourRegistrar qivcolorsTour{30, "qivcolors", ShowQivcolors};

}  // namespace
