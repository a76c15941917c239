// Pictures made by the tool's drawing subcommands: writing a bitmap to a
// file, a magnified view of a small bitmap, and a strip of colors (for
// palettes).
#pragma once

#include <string>
#include <vector>

#include "qiv/platform/bitmap.h"
#include "qiv/platform/canvas.h"

namespace qiv::tool {

// Writes the bitmap as BMP when the name ends in ".bmp", as PNG otherwise
// ("-" = standard output, PNG). False with error set to "NAME: reason" when
// it could not be written in full.
bool WritePicture(const TBitmap& bitmap, const std::string& fileName, std::string& error);

// True when a picture can be written under fileName: "-", a name without an
// extension, or one ending in .png or .bmp, or .pdf when pdf is true (any
// case). Otherwise false with error set to "NAME: ..." naming the
// extensions that are written, so that no picture lands under a name that
// promises another format.
bool CheckPictureName(const std::string& fileName, bool pdf, std::string& error);

// Draws the source's pixels at (x, y) as scale x scale blocks; with a scale
// of 4 or more each block leaves a one-pixel gap in gapColor at its right
// and bottom, so that single pixels can be told apart.
void DrawMagnified(TCanvas& canvas, int32_t x, int32_t y, const TBitmap& source, int32_t scale,
                   TColor gapColor);

// Fills the rectangle with the colors side by side in equal cells, left to
// right (the last cells take what does not divide evenly). Nothing for no
// colors.
void DrawColorStrip(TCanvas& canvas, const TRect& rect, const std::vector<TColor>& colors);

// Reads "RRGGBB" or "#RRGGBB" (red first, as on the web) into a color.
bool ParseHexColor(const std::string& text, TColor& color);

}  // namespace qiv::tool
