// qiv/platform/canvas_test_util.h
//
// Test helpers for drawing: a white bitmap to draw on, and a region of a
// canvas as text, one character per pixel, so that expected pictures read as
// pictures.
#pragma once

#include <map>
#include <string>

#include "qiv/platform/bitmap.h"
#include "qiv/platform/canvas.h"

namespace qiv::testutil {

// A bitmap of the size, all white, with a black pen and a white solid brush.
inline void Blank(TBitmap& b, int32_t w, int32_t h) {
  b.SetSize(w, h);
  b.Canvas().Brush().SetColor(clWhite);
  b.Canvas().FillRect({0, 0, w, h});
  b.Canvas().Pen().SetColor(clBlack);
}

// The rows of the region: white is '.', black '#', a color in the legend its
// character, anything else '?'.
inline std::string Picture(const TCanvas& c, int32_t left, int32_t top, int32_t right,
                           int32_t bottom, const std::map<TColor, char>& legend = {}) {
  std::string s;
  for (int32_t y = top; y < bottom; ++y) {
    for (int32_t x = left; x < right; ++x) {
      const TColor p = c.Pixels(x, y);
      const auto it = legend.find(p);
      s += it != legend.end() ? it->second : p == clWhite ? '.' : p == clBlack ? '#' : '?';
    }
    s += '\n';
  }
  return s;
}

// The number of pixels of the color on the whole surface.
inline int CountPixels(const TCanvas& c, TColor color) {
  int n = 0;
  for (int32_t y = 0; y < c.Surface().Height; ++y)
    for (int32_t x = 0; x < c.Surface().Width; ++x) n += c.Pixels(x, y) == color;
  return n;
}

}  // namespace qiv::testutil
