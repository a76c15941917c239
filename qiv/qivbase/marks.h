// qiv/qivbase/marks.h
//
// Drawing for charts: the catalogue of small data marks drawn at a pixel
// position (52 geometric marks and the text marks), a mark rendered into a
// bitmap, 3D-looking frames, a rectangle outline, printing a bitmap, a
// TrueType test for a font name and a font size that scales with the screen.
// Everything works in device pixels on the canvas it is given.
#pragma once

#include <cstdint>
#include <memory>

#include "qiv/platform/bitmap.h"
#include "qiv/platform/canvas.h"
#include "qiv/qivbase/enums.h"
#include "qiv/qivbase/types.h"

namespace qiv {

// Draws the mark with this code centred at (x, y) in the pen color. Codes 0
// to 51 are geometric marks (the brush color is restored afterwards; the
// patterned marks 1 to 6 and 18 become line figures on the printer's
// canvas). Codes 52 to 255 are characters drawn with the canvas font, centred
// on (x, y); 200 to 209 stand for the digits 0 to 9. Text marks leave the
// font color set to the pen color and the brush clear.
void DrawMarkOnCanvas(TCanvas& canvas, uint8_t code, int32_t x, int32_t y);

// A new square bitmap of 2 * size + 7 pixels (size clamped to 0..255) filled
// with the background color, the mark drawn in its centre.
std::unique_ptr<TBitmap> CreateMarkAsBitmap(uint8_t code, TColor markColor, TColor bkColor,
                                            int32_t size);

// Outlines the rectangle with the current pen, both corners included.
void DrawRectangle(TCanvas& canvas, int32_t left, int32_t top, int32_t right, int32_t bottom);

// Draws a frame round the rectangle: fsSimple an outline in color 5, the 3D
// styles two nested outlines in colors 1 to 4, fsNone nothing. The pen is
// left at the last color used.
void DrawFrame(TCanvas& canvas, TFrameStyle style, int32_t left, int32_t top, int32_t right,
               int32_t bottom, TColor color1, TColor color2, TColor color3, TColor color4,
               TColor color5);

// Copies the bitmap at its own size onto the printer's page at (x, y).
void PrintBitmap(const TBitmap& bitmap, int32_t x, int32_t y);

// Whether the installed font that the name draws with is a TrueType font. A
// name counts as installed when a face has it or when it draws with an
// installed metric-compatible twin (Arial with Liberation Sans). Raises
// EQIVError naming the font when neither is so.
bool FontIsTrueType(const String& fontName);

// Sets the canvas font's size in points so that it has the pixel height it
// would have on the screen, whatever the canvas's resolution; the font keeps
// its own pixels per inch.
void SetCanvasFontSizeScaled(TCanvas& canvas, int32_t size);

}  // namespace qiv
