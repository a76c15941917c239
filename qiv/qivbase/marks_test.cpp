/*
 * Tests the mark, frame, printing and font helpers by drawing onto small white bitmaps or the
 * printer's page and reading the pixels back. InkOf reduces a drawing to the number and bounding
 * box of its inked pixels, measured from the mark's centre, and DrawMark prepares a red brush so
 * that any fill not made in the pen color shows up. Tables of counts and boxes check every
 * geometric mark, and ASCII pictures from Picture check the exact shapes and frame colors. The
 * printer tests call BeginDoc before drawing and end with Abort instead of EndDoc.
 */
#include "qiv/qivbase/marks.h"

#include <gtest/gtest.h>

#include <climits>

#include "qiv/platform/canvas_test_util.h"
#include "qiv/platform/printer.h"
#include "qiv/platform/screen.h"
#include "qiv/platform/text.h"
#include "qiv/qivbase/errors.h"

namespace qiv {
namespace {

using testutil::Blank;
using testutil::CountPixels;
using testutil::Picture;

// The black pixels' number and bounding box, relative to the mark's centre.
struct Ink {
  int Count = 0;
  // The bounds start inverted, so the first inked pixel sets all four; with no ink at all they
  // stay at INT_MAX and INT_MIN.
  int Left = INT_MAX, Top = INT_MAX, Right = INT_MIN, Bottom = INT_MIN;
};

// With clNone as the color, every pixel that is not white counts (text is
// drawn with grey levels at its edges).
Ink InkOf(const TCanvas& c, int32_t cx, int32_t cy, TColor color = clBlack) {
  // Scans every pixel of the canvas surface, not only the area round the centre, so stray ink
  // anywhere is counted too.
  Ink k;
  for (int32_t y = 0; y < c.Surface().Height; ++y)
    for (int32_t x = 0; x < c.Surface().Width; ++x)
      if (color == clNone ? c.Pixels(x, y) != clWhite : c.Pixels(x, y) == color) {
        ++k.Count;
        // Offsets are taken from the given centre: with the centre at (10, 10), a pixel at (9, 12)
        // gives a horizontal offset of -1 and a vertical offset of 2.
        k.Left = std::min(k.Left, x - cx), k.Right = std::max(k.Right, x - cx);
        k.Top = std::min(k.Top, y - cy), k.Bottom = std::max(k.Bottom, y - cy);
      }
  return k;
}

// Draws one mark in black at (10, 10) of a white 21 x 21 bitmap whose brush
// is red, so that a fill that escapes the pen color shows.
void DrawMark(TBitmap& b, uint8_t code) {
  // A 21 x 21 bitmap leaves 10 pixels on each side of the centre, which is room enough for the
  // tallest mark, 37, whose stem reaches 7 pixels above the centre.
  Blank(b, 21, 21);
  b.Canvas().Brush().SetColor(clRed);
  DrawMarkOnCanvas(b.Canvas(), code, 10, 10);
}

// For each code from 0 to 51, checks the pixel count and box of the mark, that no red brush pixel
// was painted, and that the brush color is red again afterwards.
TEST(Marks, EveryGeometricMarkHasItsPixels) {
  struct Case {
    int code, count, left, top, right, bottom;
  };
  // Each row gives code, count, left, top, right and bottom. Mark 3 is two 7-pixel lines that
  // share the centre, so 7 + 7 - 1 = 13 pixels. Mark 9 is a full 7 x 7 square, 49 pixels. Mark 12
  // is the outline of that square, 4 * 7 - 4 = 24 pixels.
  const Case cases[] = {
      {0, 1, 0, 0, 0, 0},     {1, 5, -1, -1, 1, 1},   {2, 9, -2, -2, 2, 2},
      {3, 13, -3, -3, 3, 3},  {4, 5, -1, -1, 1, 1},   {5, 9, -2, -2, 2, 2},
      {6, 13, -3, -3, 3, 3},  {7, 9, -1, -1, 1, 1},   {8, 25, -2, -2, 2, 2},
      {9, 49, -3, -3, 3, 3},  {10, 8, -1, -1, 1, 1},  {11, 16, -2, -2, 2, 2},
      {12, 24, -3, -3, 3, 3}, {13, 13, -3, -3, 3, 3}, {14, 13, -2, -2, 2, 2},
      {15, 25, -3, -3, 3, 3}, {16, 12, -2, -2, 2, 2}, {17, 16, -3, -3, 3, 3},
      {18, 25, -3, -3, 3, 3}, {19, 12, -3, -3, 3, 3}, {20, 5, -2, 0, 2, 2},
      {21, 7, -3, 0, 3, 3},   {22, 5, -2, -2, 2, 0},  {23, 7, -3, -3, 3, 0},
      {24, 37, -3, -3, 3, 3}, {25, 33, -3, -3, 3, 3}, {26, 21, -2, -2, 2, 2},
      {27, 8, -2, -2, 1, 1},  {28, 12, -2, -2, 1, 1}, {29, 9, -2, 0, 2, 2},
      {30, 16, -3, 0, 3, 3},  {31, 8, -2, 0, 2, 2},   {32, 12, -3, 0, 3, 3},
      {33, 22, -4, -3, 4, 4}, {34, 40, -4, -3, 4, 4}, {35, 22, -4, -4, 4, 3},
      {36, 40, -4, -4, 4, 3}, {37, 14, -3, -7, 3, 0}, {38, 17, -3, -2, 3, 2},
      {39, 25, -3, -3, 3, 3}, {40, 13, -2, -2, 3, 2}, {41, 18, -2, -2, 3, 2},
      {42, 19, -3, -3, 4, 3}, {43, 32, -3, -3, 4, 3}, {44, 13, -3, -2, 2, 2},
      {45, 18, -3, -2, 2, 2}, {46, 19, -4, -3, 3, 3}, {47, 32, -4, -3, 3, 3},
      {48, 33, -3, -3, 3, 3}, {49, 29, -4, -4, 4, 4}, {50, 29, -4, -4, 4, 4},
      {51, 25, -4, -4, 4, 4},
  };
  for (const Case& k : cases) {
    TBitmap b;
    // Each case uses a fresh bitmap, so no ink from an earlier mark is carried into this count.
    DrawMark(b, static_cast<uint8_t>(k.code));
    const Ink ink = InkOf(b.Canvas(), 10, 10);
    EXPECT_EQ(ink.Count, k.count) << "mark " << k.code;
    EXPECT_EQ((std::array{ink.Left, ink.Top, ink.Right, ink.Bottom}),
              (std::array{k.left, k.top, k.right, k.bottom}))
        << "mark " << k.code;
    // Even filled marks leave no red pixels, which shows that their fill is drawn in the pen color
    // and not with the caller's brush.
    EXPECT_EQ(CountPixels(b.Canvas(), clRed), 0) << "mark " << k.code;
    EXPECT_EQ(b.Canvas().Brush().Color(), clRed) << "mark " << k.code;
  }
}

TEST(Marks, ShapesOfEachFamily) {
  struct Case {
    int code;
    // '#' marks a black pixel and '.' a white one. The window runs from (6, 6) up to (15, 15),
    // that end not included, so the 9 x 9 pixels are centred on (10, 10).
    const char* picture;  // the 9 x 9 pixels round the centre
  };
  // In mark 34 the widths from the top row down are 9, 7, 7, 5, 5, 3, 3 and 1. That adds up to the
  // 40 pixels listed for it in the table above, and its tip is 4 rows below the centre.
  const Case cases[] = {
      {3,
       ".........\n"
       "....#....\n"
       "....#....\n"
       "....#....\n"
       ".#######.\n"
       "....#....\n"
       "....#....\n"
       "....#....\n"
       ".........\n"},
      {6,
       ".........\n"
       ".#.....#.\n"
       "..#...#..\n"
       "...#.#...\n"
       "....#....\n"
       "...#.#...\n"
       "..#...#..\n"
       ".#.....#.\n"
       ".........\n"},
      {18,
       ".........\n"
       ".#.#.#.#.\n"
       "..#.#.#..\n"
       ".#.#.#.#.\n"
       "..#.#.#..\n"
       ".#.#.#.#.\n"
       "..#.#.#..\n"
       ".#.#.#.#.\n"
       ".........\n"},
      {13,
       ".........\n"
       "....#....\n"
       "...#.#...\n"
       "..#...#..\n"
       ".#..#..#.\n"
       "..#...#..\n"
       "...#.#...\n"
       "....#....\n"
       ".........\n"},
      {17,
       ".........\n"
       "...###...\n"
       "..#...#..\n"
       ".#.....#.\n"
       ".#.....#.\n"
       ".#.....#.\n"
       "..#...#..\n"
       "...###...\n"
       ".........\n"},
      {27,
       ".........\n"
       ".........\n"
       "...##....\n"
       "..#..#...\n"
       "..#..#...\n"
       "...##....\n"
       ".........\n"
       ".........\n"
       ".........\n"},
      {34,
       ".........\n"
       "#########\n"
       ".#######.\n"
       ".#######.\n"
       "..#####..\n"
       "..#####..\n"
       "...###...\n"
       "...###...\n"
       "....#....\n"},
      {40,
       ".........\n"
       ".........\n"
       "......##.\n"
       "....##.#.\n"
       "..##...#.\n"
       "....##.#.\n"
       "......##.\n"
       ".........\n"
       ".........\n"},
      {25,
       ".........\n"
       ".##...##.\n"
       ".###.###.\n"
       "..#####..\n"
       "...###...\n"
       "..#####..\n"
       ".###.###.\n"
       ".##...##.\n"
       ".........\n"},
  };

  for (const Case& k : cases) {
    TBitmap b;
    DrawMark(b, static_cast<uint8_t>(k.code));
    EXPECT_EQ(Picture(b.Canvas(), 6, 6, 15, 15), k.picture) << "mark " << k.code;
  }
}

// Checks what a mark leaves behind in the brush: its color is restored, and its style stays clear
// or ends up solid depending on the kind of mark.
TEST(Marks, BrushStateAfterwards) {
  TBitmap b;
  Blank(b, 21, 21);
  TCanvas& c = b.Canvas();
  // A filled mark keeps the brush style: with a clear brush only the outline shows.
  c.Brush().SetStyle(TBrushStyle::bsClear);
  c.Brush().SetColor(clRed);
  // With a clear brush, the filled 7 x 7 square shows only its 24 outline pixels instead of 49, so
  // the fill follows the caller's brush style.
  DrawMarkOnCanvas(c, 9, 10, 10);
  EXPECT_EQ(InkOf(c, 10, 10).Count, 24);
  EXPECT_EQ(c.Brush().Color(), clRed);
  EXPECT_EQ(c.Brush().Style(), TBrushStyle::bsClear);
  // A hollow mark leaves the brush solid, even when it was clear before.
  DrawMarkOnCanvas(c, 16, 10, 10);
  EXPECT_EQ(c.Brush().Style(), TBrushStyle::bsSolid);
  c.Brush().SetStyle(TBrushStyle::bsClear);
  DrawMarkOnCanvas(c, 50, 10, 10);
  EXPECT_EQ(c.Brush().Style(), TBrushStyle::bsSolid);
}

// Drawing at INT32_MAX or INT32_MIN must not overflow the coordinates into the visible 21 x 21
// area.
TEST(Marks, FiguresAtTheEndOfTheCoordinateRangeDoNotWrapRound) {
  TBitmap b;
  Blank(b, 21, 21);
  TCanvas& c = b.Canvas();
  // The step covers codes 0 to 51 one at a time, and after that the text codes 52, 102, 152, 202
  // and 252.
  for (int code = 0; code < 256; code += code < 52 ? 1 : 50) {
    DrawMarkOnCanvas(c, static_cast<uint8_t>(code), INT32_MAX, 10);
    DrawMarkOnCanvas(c, static_cast<uint8_t>(code), INT32_MIN, INT32_MIN);
  }
  // Frames one pixel wide at either end: right + 1 and left - 1 must not
  // become lines across the whole range.
  DrawFrame(c, TFrameStyle::fsRaised, INT32_MAX - 1, 0, INT32_MAX, 20, clRed, clRed, clRed, clRed,
            clRed);
  DrawFrame(c, TFrameStyle::fsLowered, INT32_MIN, 0, INT32_MIN + 1, 20, clRed, clRed, clRed, clRed,
            clRed);
  // All 441 pixels must still be white: nothing that was drawn at the ends of the range, neither
  // marks nor frames, landed on the bitmap.
  EXPECT_EQ(CountPixels(c, clWhite), 21 * 21);
}

TEST(Marks, PrinterFormsAreLineFigures) {
  struct Case {
    int code, count, left, top, right, bottom;
  };
  // plus(a, a) and cross(a, a) are two lines of 2a pixels sharing the centre;
  // mark 18 is 25 dots, mark 25 the thinner six-line cross.
  const Case cases[] = {{1, 7, -2, -2, 1, 1},   {2, 11, -3, -3, 2, 2}, {3, 15, -4, -4, 3, 3},
                        {4, 7, -2, -2, 1, 2},   {5, 11, -3, -3, 2, 3}, {6, 15, -4, -4, 3, 4},
                        {18, 25, -3, -3, 3, 3}, {25, 27, -3, -3, 2, 3}};
  // The printer is shared, so the file name and the resolution are set before BeginDoc, and the
  // page exists only after that call.
  TPrinter& p = Printer();
  p.SetFileName(u"never-written.png");
  p.SetPixelsPerInch(30);
  p.BeginDoc();
  for (const Case& k : cases) {
    TCanvas& c = p.Canvas();
    // The page canvas is the same for every case, so it is cleared to white before each mark is
    // drawn.
    c.Brush().SetColor(clWhite);
    c.FillRect({0, 0, 21, 21});
    c.Pen().SetColor(clBlack);
    DrawMarkOnCanvas(c, static_cast<uint8_t>(k.code), 10, 10);
    const Ink ink = InkOf(c, 10, 10);
    EXPECT_EQ(ink.Count, k.count) << "mark " << k.code;
    EXPECT_EQ((std::array{ink.Left, ink.Top, ink.Right, ink.Bottom}),
              (std::array{k.left, k.top, k.right, k.bottom}))
        << "mark " << k.code;
  }
  p.Abort();
}

TEST(Marks, TextMarksAreCentredCharacters) {
  TBitmap five, digit, letter;
  Blank(five, 41, 41);
  five.Canvas().Pen().SetColor(clBlue);
  // Code 205 falls in the 200 to 209 range, which stands for the digits 0 to 9, so it draws the
  // digit 5.
  DrawMarkOnCanvas(five.Canvas(), 205, 20, 20);
  // Code 205 is the digit 5, the same as code 53.
  Blank(digit, 41, 41);
  digit.Canvas().Pen().SetColor(clBlue);
  DrawMarkOnCanvas(digit.Canvas(), 53, 20, 20);
  EXPECT_EQ(Picture(five.Canvas(), 0, 0, 41, 41), Picture(digit.Canvas(), 0, 0, 41, 41));
  // Drawn in the pen color: every inked pixel is blue blended with white.
  int inked = 0;
  for (int32_t y = 0; y < 41; ++y)
    for (int32_t x = 0; x < 41; ++x) {
      const TColor p = five.Canvas().Pixels(x, y);
      if (p == clWhite) continue;
      ++inked;
      // In a TColor the low byte is red, the next byte green and the third byte blue. Blue blended
      // with white therefore keeps blue at 0xFF, with red and green equal to each other.
      EXPECT_EQ(p & 0xFF, (p >> 8) & 0xFF);
      EXPECT_EQ((p >> 16) & 0xFF, 0xFF);
    }
  EXPECT_GT(inked, 8);

  // The character's cell is centred: (x - w div 2, y - h div 2).
  TCanvas& c = five.Canvas();
  // The cell size is measured on the same canvas after the mark was drawn, so it uses the same
  // font as the mark.
  const int32_t w = c.TextWidth(u"5"), h = c.TextHeight(u"5");
  TBitmap direct;
  Blank(direct, 41, 41);
  direct.Canvas().Font().SetColor(clBlue);
  direct.Canvas().Brush().SetStyle(TBrushStyle::bsClear);
  // Rebuilds the mark by hand: blue font, clear brush and the cell's top-left corner at the centre
  // minus half the cell. For example, w = 7 puts the left edge at 20 - 3 = 17.
  direct.Canvas().TextOut(20 - w / 2, 20 - h / 2, u"5");
  EXPECT_EQ(Picture(five.Canvas(), 0, 0, 41, 41), Picture(direct.Canvas(), 0, 0, 41, 41));
  // The ink of the digit lies within the centred cell.
  const Ink ink = InkOf(c, 20, 20, clNone);
  EXPECT_GE(ink.Left, -w / 2);
  // Allows x offsets from -w / 2 up to just below w - w / 2. For w = 7 that is -3 up to 3.
  EXPECT_LT(ink.Right, w - w / 2);
  EXPECT_GE(ink.Top, -h / 2);
  EXPECT_LT(ink.Bottom, h - h / 2);
  // The font color and the clear brush stay set.
  EXPECT_EQ(c.Font().Color(), clBlue);
  EXPECT_EQ(c.Brush().Style(), TBrushStyle::bsClear);

  Blank(letter, 41, 41);
  DrawMarkOnCanvas(letter.Canvas(), 65, 20, 20);
  // Code 65 must draw a character different from the digit, with real ink, showing that the
  // character drawn follows the code.
  EXPECT_NE(Picture(letter.Canvas(), 0, 0, 41, 41), Picture(digit.Canvas(), 0, 0, 41, 41));
  EXPECT_GT(InkOf(letter.Canvas(), 20, 20, clNone).Count, 8);
}

TEST(Marks, CreateMarkAsBitmapClampsItsSize) {
  // Each pair is the requested size and the expected side length, 2 * size + 7. Sizes below 0 act
  // as 0, giving 7 pixels, and sizes above 255 act as 255, giving 517 pixels.
  const int sizes[][2] = {{-4, 7}, {0, 7}, {1, 9}, {255, 517}, {300, 517}};
  for (const auto& s : sizes) {
    const auto b = CreateMarkAsBitmap(3, clRed, clYellow, s[0]);
    EXPECT_EQ(b->Width(), s[1]) << s[0];
    EXPECT_EQ(b->Height(), s[1]) << s[0];
    const int32_t centre = s[1] / 2;
    // Mark 3 is the 13-pixel plus, drawn in red, and its centre is the middle pixel, for example
    // 258 on a 517-pixel side.
    EXPECT_EQ(InkOf(b->Canvas(), centre, centre, clRed).Count, 13) << s[0];
    EXPECT_EQ(b->Canvas().Pixels(centre, centre), clRed);
    EXPECT_EQ(CountPixels(b->Canvas(), clYellow), s[1] * s[1] - 13) << s[0];
  }
}

TEST(Frames, DrawRectangleIncludesBothCorners) {
  TBitmap b;
  Blank(b, 6, 5);
  // Both corners are included, so a rectangle from (1, 1) to (4, 3) covers 4 columns and 3 rows.
  DrawRectangle(b.Canvas(), 1, 1, 4, 3);
  EXPECT_EQ(Picture(b.Canvas(), 0, 0, 6, 5), "......\n.####.\n.#..#.\n.####.\n......\n");
}

TEST(Frames, EveryStyleInItsColors) {
  // Colors 1 to 5 show as the digits 1 to 5.
  const std::map<TColor, char> legend = {
      {clRed, '1'}, {clLime, '2'}, {clBlue, '3'}, {clYellow, '4'}, {clFuchsia, '5'}};
  struct Case {
    TFrameStyle style;
    const char* picture;
    TColor penAfter;
  };
  // In fsLowered the top-right corner belongs to the top edge, so it takes color3, and the inner
  // bottom-right half is drawn last, which leaves the pen at clLime, that is color2. With fsNone
  // nothing is drawn and the pen stays black.
  const Case cases[] = {
      {TFrameStyle::fsNone,
       "........\n........\n........\n........\n........\n........\n........\n", clBlack},
      {TFrameStyle::fsSimple,
       "........\n.555555.\n.5....5.\n.5....5.\n.5....5.\n.555555.\n........\n", clFuchsia},
      {TFrameStyle::fsLowered,
       "........\n.333333.\n.344441.\n.34..21.\n.322221.\n.111111.\n........\n", clLime},
      {TFrameStyle::fsRaised,
       "........\n.111111.\n.122224.\n.12..34.\n.133334.\n.444444.\n........\n", clBlue},
      {TFrameStyle::fsEmbossed,
       "........\n.111111.\n.133333.\n.13..13.\n.111113.\n.333333.\n........\n", clRed},
      {TFrameStyle::fsEngraved,
       "........\n.333333.\n.311111.\n.31..31.\n.333331.\n.111111.\n........\n", clBlue},
  };
  for (const Case& k : cases) {
    TBitmap b;
    Blank(b, 8, 7);
    DrawFrame(b.Canvas(), k.style, 1, 1, 6, 5, clRed, clLime, clBlue, clYellow, clFuchsia);
    EXPECT_EQ(Picture(b.Canvas(), 0, 0, 8, 7, legend), k.picture) << Ord(k.style);
    EXPECT_EQ(b.Canvas().Pen().Color(), k.penAfter) << Ord(k.style);
  }
}

TEST(Printing, PrintBitmapCopiesAtItsOwnSize) {
  // Size 2 gives an 11 x 11 bitmap: a navy filled circle on yellow.
  const auto mark = CreateMarkAsBitmap(24, clNavy, clYellow, 2);
  TPrinter& p = Printer();
  p.SetFileName(u"never-written.png");
  p.SetPixelsPerInch(30);
  p.BeginDoc();
  PrintBitmap(*mark, 5, 7);
  TCanvas& c = p.Canvas();
  // The bitmap lands on the page from (5, 7) to (15, 17). The pixels just outside it stay white,
  // and its own bottom-right corner is yellow background.
  EXPECT_EQ(Picture(c, 5, 7, 16, 18), Picture(mark->Canvas(), 0, 0, 11, 11));
  EXPECT_EQ(c.Pixels(4, 7), clWhite);
  EXPECT_EQ(c.Pixels(16, 17), clWhite);
  EXPECT_EQ(c.Pixels(15, 17), clYellow);
  p.Abort();
  // Outside a document the page does not exist; printing draws nowhere.
  PrintBitmap(*mark, 5, 7);
}

TEST(Fonts, TrueTypeTestAndUnknownNames) {
  EXPECT_TRUE(FontIsTrueType(u"DejaVu Sans"));
  EXPECT_TRUE(FontIsTrueType(u"dejavu sans"));            // names compare without case
  EXPECT_TRUE(FontIsTrueType(u"DejaVu Sans Condensed"));  // a face's second family name
  // The library's default font name draws with its metric-compatible twin
  // where one is installed, and only then counts as installed.
  if (Screen().Fonts().IndexOf(u"Liberation Sans") >= 0) {
    EXPECT_TRUE(FontIsTrueType(u"Arial"));
    EXPECT_TRUE(FontIsTrueType(u"Times New Roman"));
  } else {
    EXPECT_THROW(FontIsTrueType(u"Arial"), EQIVError);
  }
  // The error message must include the unknown font name.
  try {
    FontIsTrueType(u"No Such Font 123");
    FAIL() << "no error for an unknown font";
  } catch (const EQIVError& e) {
    EXPECT_NE(e.Message().find(u"No Such Font 123"), String::npos);
  }
}

TEST(Fonts, SizeScaledToTheScreen) {
  TCanvas c;  // at the screen's resolution the size is simply set
  SetCanvasFontSizeScaled(c, 10);
  EXPECT_EQ(c.Font().Size(), 10);
  // At the screen's 96 pixels per inch, 10 points is 10 * 96 / 72, about 13 pixels.
  EXPECT_EQ(c.Font().Height(), -13);
  c.Font().SetPixelsPerInch(600);  // a printer's resolution
  SetCanvasFontSizeScaled(c, 10);
  EXPECT_EQ(c.Font().PixelsPerInch(), 600);
  // A plain 10 pt font at 600 pixels per inch would be about 83 pixels high (10 * 600 / 72). The
  // scaled setter keeps it at the screen's 13 pixels instead.
  EXPECT_EQ(c.Font().Height(), -13);  // the screen's pixel height: 10 * 96 / 72
  TCanvas screen;
  SetCanvasFontSizeScaled(screen, 10);
  EXPECT_EQ(c.TextHeight(u"x"), screen.TextHeight(u"x"));
}

}  // namespace
}  // namespace qiv
