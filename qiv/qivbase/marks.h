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
#include "qiv/qivbase/errors.h"
#include "qiv/qivbase/types.h"

namespace qiv {

// The mark codes by name, one line each: the figure, drawn round the centre
// (x, y) in the pen color (n: half-width in pixels; "filled": in the pen color
// too; the triangles point as named).
inline constexpr uint8_t mkPixel = 0;               // the centre pixel alone
inline constexpr uint8_t mkPlus1 = 1;               // plus, arms of 1
inline constexpr uint8_t mkPlus2 = 2;               // plus, arms of 2
inline constexpr uint8_t mkPlus3 = 3;               // plus, arms of 3
inline constexpr uint8_t mkDiagCross1 = 4;          // diagonal cross, arms of 1
inline constexpr uint8_t mkDiagCross2 = 5;          // diagonal cross, arms of 2
inline constexpr uint8_t mkDiagCross3 = 6;          // diagonal cross, arms of 3
inline constexpr uint8_t mkFilledSquare1 = 7;       // filled square, n = 1 (3 x 3)
inline constexpr uint8_t mkFilledSquare2 = 8;       // filled square, n = 2 (5 x 5)
inline constexpr uint8_t mkFilledSquare3 = 9;       // filled square, n = 3 (7 x 7)
inline constexpr uint8_t mkSquare1 = 10;            // square outline, n = 1
inline constexpr uint8_t mkSquare2 = 11;            // square outline, n = 2
inline constexpr uint8_t mkSquare3 = 12;            // square outline, n = 3
inline constexpr uint8_t mkDiamondDot = 13;         // diamond outline, n = 3, with the centre
inline constexpr uint8_t mkFilledDiamond2 = 14;     // filled diamond, n = 2
inline constexpr uint8_t mkFilledDiamond3 = 15;     // filled diamond, n = 3
inline constexpr uint8_t mkCircle2 = 16;            // circle outline, 5 x 5
inline constexpr uint8_t mkCircle3 = 17;            // circle outline, 7 x 7
inline constexpr uint8_t mkCheckerboard = 18;       // 7 x 7 checkerboard, corners set
inline constexpr uint8_t mkDiamond3 = 19;           // diamond outline, n = 3
inline constexpr uint8_t mkChevronUp3 = 20;         // "^" with its tip at the centre, small
inline constexpr uint8_t mkChevronUp4 = 21;         // "^", large
inline constexpr uint8_t mkChevronDown3 = 22;       // "v" with its tip at the centre, small
inline constexpr uint8_t mkChevronDown4 = 23;       // "v", large
inline constexpr uint8_t mkFilledCircle3 = 24;      // filled circle, 7 x 7
inline constexpr uint8_t mkThickDiagCross = 25;     // diagonal cross of double-width strokes
inline constexpr uint8_t mkFilledCircle2 = 26;      // filled circle, 5 x 5
inline constexpr uint8_t mkSmallCircle = 27;        // circle outline, 4 x 4
inline constexpr uint8_t mkFilledSmallCircle = 28;  // filled circle, 4 x 4
inline constexpr uint8_t mkFilledTriangleBelow2 =
    29;  // filled down triangle under the centre row, n = 2
inline constexpr uint8_t mkFilledTriangleBelow3 = 30;  // the same, n = 3
inline constexpr uint8_t mkTriangleBelow2 = 31;        // outline of 29
inline constexpr uint8_t mkTriangleBelow3 = 32;        // outline of 30
inline constexpr uint8_t mkTriangleDown = 33;          // triangle outline pointing down, 9 x 8
inline constexpr uint8_t mkFilledTriangleDown = 34;    // filled 33
inline constexpr uint8_t mkTriangleUp = 35;            // triangle outline pointing up, 9 x 8
inline constexpr uint8_t mkFilledTriangleUp = 36;      // filled 35
inline constexpr uint8_t mkUpTack = 37;         // a base line with a stem upwards from the centre
inline constexpr uint8_t mkIBeam = 38;          // "I": two bars joined by a stem
inline constexpr uint8_t mkCirclePlus = 39;     // circle outline 7 x 7 with a plus
inline constexpr uint8_t mkTriangleLeft2 = 40;  // triangle outline pointing left, small
inline constexpr uint8_t mkFilledTriangleLeft2 = 41;   // filled 40
inline constexpr uint8_t mkTriangleLeft3 = 42;         // triangle outline pointing left, large
inline constexpr uint8_t mkFilledTriangleLeft3 = 43;   // filled 42
inline constexpr uint8_t mkTriangleRight2 = 44;        // triangle outline pointing right, small
inline constexpr uint8_t mkFilledTriangleRight2 = 45;  // filled 44
inline constexpr uint8_t mkTriangleRight3 = 46;        // triangle outline pointing right, large
inline constexpr uint8_t mkFilledTriangleRight3 = 47;  // filled 46
inline constexpr uint8_t mkSquarePlus = 48;            // square outline 7 x 7 with a plus
inline constexpr uint8_t mkSquareCrosshair = 49;  // square outline 5 x 5, a plus reaching past it
inline constexpr uint8_t mkStar = 50;             // plus and diagonal cross
inline constexpr uint8_t mkPlusRing = 51;         // plus inside four short bars
inline constexpr uint8_t mkFirstTextMark = 52;    // 52..255: that character (see below)
inline constexpr uint8_t mkDigit0 = 200;          // 200..209: the digits "0".."9"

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

// Draws a frame round the rectangle: fsNone nothing, fsSimple an outline in
// color5. The 3D styles draw two nested outlines: the outer one on the
// rectangle's edges (right and bottom included), the inner one a pixel inside.
// Each outline has a top-left half (its left and top edges) and a
// bottom-right half (its right and bottom edges); the colors they take:
//
//   style        outer top-left  outer bottom-right  inner top-left  inner bottom-right
//   fsLowered    color3          color1              color4          color2
//   fsRaised     color1          color4              color2          color3
//   fsEmbossed   color1          color3              color3          color1
//   fsEngraved   color3          color1              color1          color3
//
// The top-right corner belongs to the top edge, the bottom-left corner to the
// bottom edge. Colors a style does not name are not used. The pen is left at
// the last color used.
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
