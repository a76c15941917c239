#include "qiv/platform/canvas.h"

#include <gtest/gtest.h>

#include <climits>

#include "qiv/platform/bitmap.h"
#include "qiv/platform/canvas_test_util.h"
#include "qiv/platform/screen.h"

namespace qiv {
namespace {

using testutil::Blank;
using testutil::CountPixels;
using testutil::Picture;

TEST(Canvas, PixelsAndColorLayout) {
  TBitmap b;
  Blank(b, 3, 2);
  TCanvas& c = b.Canvas();
  c.SetPixel(1, 1, 0x123456);
  EXPECT_EQ(c.Pixels(1, 1), 0x123456);
  // The surface keeps red in the high byte, as device bitmaps do.
  EXPECT_EQ(c.Surface().Pixels[4], 0x563412u);
  c.SetPixel(-1, 0, clRed);  // outside: ignored
  c.SetPixel(3, 0, clRed);
  EXPECT_EQ(c.Pixels(3, 0), -1);
  EXPECT_EQ(CountPixels(c, clRed), 0);
  TCanvas none;  // no surface at all
  none.SetPixel(0, 0, clRed);
  EXPECT_EQ(none.Pixels(0, 0), -1);
}

TEST(Canvas, LinesLeaveOutTheirEndPoint) {
  TBitmap b;
  Blank(b, 8, 5);
  TCanvas& c = b.Canvas();
  c.MoveTo(1, 1);
  c.LineTo(6, 1);  // horizontal
  c.LineTo(6, 4);  // vertical, continuing from the end
  c.MoveTo(0, 4);
  c.LineTo(3, 1);  // diagonal up
  c.MoveTo(7, 0);
  c.LineTo(7, 0);  // zero length: the pen's dot
  EXPECT_EQ(Picture(c, 0, 0, 8, 5),
            ".......#\n"
            ".######.\n"
            "..#...#.\n"
            ".#....#.\n"
            "#.......\n");
  EXPECT_EQ(c.PenPos(), (TPoint{7, 0}));
}

TEST(Canvas, ShallowLinesRoundToTheNearestRow) {
  TBitmap b;
  Blank(b, 8, 3);
  TCanvas& c = b.Canvas();
  c.MoveTo(0, 0);
  c.LineTo(7, 2);
  EXPECT_EQ(Picture(c, 0, 0, 8, 3),
            "##......\n"
            "..####..\n"
            "......#.\n");
}

TEST(Canvas, PenStylesAndWidths) {
  TBitmap b;
  Blank(b, 12, 5);
  TCanvas& c = b.Canvas();
  c.Pen().SetStyle(TPenStyle::psDot);
  c.MoveTo(0, 0);
  c.LineTo(12, 0);
  c.Pen().SetStyle(TPenStyle::psClear);
  c.MoveTo(0, 1);
  c.LineTo(12, 1);
  c.Pen().SetStyle(TPenStyle::psSolid);
  c.Pen().SetWidth(3);
  c.MoveTo(1, 3);
  c.LineTo(4, 3);
  EXPECT_EQ(Picture(c, 0, 0, 12, 5),
            "###...###...\n"
            "............\n"
            "#####.......\n"
            "#####.......\n"
            "#####.......\n");
}

TEST(Canvas, HugeCoordinatesAreClippedNotStepped) {
  TBitmap b;
  Blank(b, 20, 10);
  TCanvas& c = b.Canvas();
  c.MoveTo(INT32_MIN, 5);
  c.LineTo(INT32_MAX, 5);
  EXPECT_EQ(CountPixels(c, clBlack), 20);
  c.MoveTo(INT32_MIN, INT32_MIN);
  c.LineTo(INT32_MAX, INT32_MAX);  // the diagonal through the surface
  for (int i = 0; i < 10; ++i) EXPECT_EQ(c.Pixels(i, i), clBlack) << i;
  c.Brush().SetColor(clRed);
  c.Rectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  c.Ellipse(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  c.Polygon({{INT32_MIN, INT32_MIN}, {INT32_MAX, 0}, {0, INT32_MAX}});
  EXPECT_EQ(CountPixels(c, clRed), 200);
  // A pen as wide as the whole range covers the surface from any line.
  c.Pen().SetWidth(INT32_MAX);
  c.MoveTo(INT32_MIN, INT32_MIN);
  c.LineTo(INT32_MAX, INT32_MAX);
  EXPECT_EQ(CountPixels(c, clBlack), 200);
}

TEST(Canvas, WidePensSweepTheirSquare) {
  TBitmap b;
  Blank(b, 8, 6);
  TCanvas& c = b.Canvas();
  c.Pen().SetWidth(2);
  c.Pen().SetStyle(TPenStyle::psDot);  // wide pens draw continuous lines
  c.MoveTo(1, 1);
  c.LineTo(5, 3);  // the square of the last point drawn, (4, 3), is the far end
  EXPECT_EQ(Picture(c, 0, 0, 8, 6),
            "........\n"
            ".##.....\n"
            ".####...\n"
            ".#####..\n"
            "...###..\n"
            "........\n");
}

TEST(Canvas, RectangleCoverage) {
  struct Case {
    const char* what;
    TPenStyle pen;
    TBrushStyle brush;
    int32_t l, t, r, b;
    const char* picture;  // R: brush red, #: pen black
  };
  const Case cases[] = {
      {"outline and fill", TPenStyle::psSolid, TBrushStyle::bsSolid, 1, 1, 5, 4,
       "......\n.####.\n.#RR#.\n.####.\n......\n"},
      {"swapped corners", TPenStyle::psSolid, TBrushStyle::bsSolid, 5, 4, 1, 1,
       "......\n.####.\n.#RR#.\n.####.\n......\n"},
      {"clear brush", TPenStyle::psSolid, TBrushStyle::bsClear, 1, 1, 5, 4,
       "......\n.####.\n.#..#.\n.####.\n......\n"},
      {"clear pen", TPenStyle::psClear, TBrushStyle::bsSolid, 1, 1, 5, 4,
       "......\n.RRRR.\n.RRRR.\n.RRRR.\n......\n"},
      {"empty", TPenStyle::psSolid, TBrushStyle::bsSolid, 2, 1, 2, 4,
       "......\n......\n......\n......\n......\n"},
  };
  for (const Case& k : cases) {
    TBitmap b;
    Blank(b, 6, 5);
    TCanvas& c = b.Canvas();
    c.Pen().SetStyle(k.pen);
    c.Brush().SetStyle(k.brush);
    c.Brush().SetColor(clRed);
    c.Rectangle(k.l, k.t, k.r, k.b);
    EXPECT_EQ(Picture(c, 0, 0, 6, 5, {{clRed, 'R'}}), k.picture) << k.what;
  }
}

TEST(Canvas, EllipseCoversPixelCentresInsideTheBox) {
  TBitmap b;
  Blank(b, 10, 8);
  TCanvas& c = b.Canvas();
  c.Brush().SetColor(clRed);
  c.Ellipse(0, 0, 8, 6);
  c.Pen().SetStyle(TPenStyle::psClear);
  c.Ellipse(8, 0, 10, 2);  // 2 x 2: all four centres are inside
  EXPECT_EQ(Picture(c, 0, 0, 10, 7, {{clRed, 'R'}}),
            "..####..RR\n"
            ".#RRRR#.RR\n"
            "#RRRRRR#..\n"
            "#RRRRRR#..\n"
            ".#RRRR#...\n"
            "..####....\n"
            "..........\n");
}

TEST(Canvas, PolygonFillsAlternatelyWithoutRightAndBottomEdges) {
  TBitmap b;
  Blank(b, 7, 7);
  TCanvas& c = b.Canvas();
  c.Pen().SetStyle(TPenStyle::psClear);
  c.Brush().SetColor(clRed);
  c.Polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  EXPECT_EQ(CountPixels(c, clRed), 16);
  EXPECT_EQ(c.Pixels(3, 3), clRed);
  EXPECT_EQ(c.Pixels(4, 3), clWhite);
  // Two overlapping squares in one outline: the overlap is outside.
  Blank(b, 7, 7);
  c.Brush().SetColor(clRed);
  c.Polygon({{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 2}, {6, 2}, {6, 6}, {2, 6}, {2, 4}, {0, 4}});
  EXPECT_EQ(Picture(c, 0, 0, 7, 7, {{clRed, 'R'}}),
            "RRRR...\n"
            "RRRR...\n"
            "RR..RR.\n"
            "RR..RR.\n"
            "..RRRR.\n"
            "..RRRR.\n"
            ".......\n");
  // The outline is a closed path; the pen position stays.
  Blank(b, 7, 7);
  c.Pen().SetStyle(TPenStyle::psSolid);
  c.Brush().SetStyle(TBrushStyle::bsClear);
  c.MoveTo(6, 6);
  c.Polygon({{0, 0}, {3, 0}, {0, 3}});
  EXPECT_EQ(Picture(c, 0, 0, 4, 4),
            "####\n"
            "#.#.\n"
            "##..\n"
            "#...\n");
  EXPECT_EQ(c.PenPos(), (TPoint{6, 6}));
  c.Polygon({{1, 1}});  // a single point draws nothing
  EXPECT_EQ(c.Pixels(1, 1), clWhite);
}

TEST(Canvas, TextComesFromRealFonts) {
  TBitmap b;
  Blank(b, 200, 40);
  TCanvas& c = b.Canvas();
  c.Font().SetName(u"DejaVu Sans");
  c.Font().SetSize(12);
  const TTextMetric tm = c.TextMetrics();
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_EQ(c.TextHeight(u"x"), tm.tmHeight);
  EXPECT_GE(tm.tmHeight, 16);  // 12 points at 96 pixels per inch is a 16-pixel em
  EXPECT_LT(c.TextWidth(u"iii"), c.TextWidth(u"WWW"));
  EXPECT_EQ(c.TextWidth(u""), 0);
  EXPECT_EQ(c.TextWidth(u"ab"), c.TextWidth(u"a") + c.TextWidth(u"b"));

  // A solid brush fills the text's cell first; the pen moves to the end.
  c.Brush().SetColor(clYellow);
  c.Font().SetColor(clBlue);
  c.TextOut(10, 5, u"Hg");
  const int32_t w = c.TextWidth(u"Hg");
  EXPECT_EQ(c.PenPos(), (TPoint{10 + w, 5}));
  EXPECT_EQ(c.Pixels(10, 5), clYellow);
  EXPECT_EQ(c.Pixels(10 + w - 1, 5 + tm.tmHeight - 1), clYellow);
  EXPECT_EQ(c.Pixels(10 + w, 5), clWhite);
  EXPECT_EQ(c.Pixels(10, 5 + tm.tmHeight), clWhite);
  EXPECT_GT(CountPixels(c, clBlue), 20);  // the stems of H are fully covered

  // A larger size gives a taller font; bold is wider.
  TCanvas m;
  m.Font().Assign(&c.Font());
  m.Font().SetSize(24);
  EXPECT_GT(m.TextHeight(u"x"), tm.tmHeight * 3 / 2);
  const int32_t regular = c.TextWidth(u"Bold");
  c.Font().SetStyle({TFontStyle::fsBold});
  EXPECT_GT(c.TextWidth(u"Bold"), regular);
}

TEST(Canvas, UnderlineAndStrikeOutRunUnderTheWholeText) {
  TBitmap b;
  TCanvas& c = b.Canvas();
  c.Font().SetName(u"DejaVu Sans");
  c.Font().SetSize(12);
  c.Brush().SetStyle(TBrushStyle::bsClear);
  const int32_t w = c.TextWidth(u"a a"), h = c.TextHeight(u"a a");
  // Rows that are dark along the whole width of the text (the blank between
  // the letters included) can only be drawn lines.
  auto fullRows = [&](TFontStyles style) {
    Blank(b, w, h);
    c.Font().SetStyle(style);
    c.TextOut(0, 0, u"a a");
    std::vector<int32_t> rows;
    for (int32_t y = 0; y < h; ++y) {
      bool full = true;
      for (int32_t x = 0; x < w && full; ++x) full = c.Pixels(x, y) == clBlack;
      if (full) rows.push_back(y);
    }
    return rows;
  };
  EXPECT_TRUE(fullRows({}).empty());
  const int32_t ascent = c.TextMetrics().tmAscent;
  const std::vector<int32_t> under = fullRows({TFontStyle::fsUnderline});
  ASSERT_FALSE(under.empty());
  EXPECT_GT(under.front(), ascent - 1);  // below the baseline
  const std::vector<int32_t> struck = fullRows({TFontStyle::fsStrikeOut});
  ASSERT_FALSE(struck.empty());
  EXPECT_LT(struck.back(), ascent);  // above it
  // A positive height is the whole cell rather than the em.
  c.Font().SetHeight(30);
  EXPECT_EQ(c.TextHeight(u"x"), 30);
}

TEST(Canvas, StretchDrawCoversRectanglesWiderThanTheIntRange) {
  TBitmap source;
  source.SetSize(2, 1);
  source.Canvas().SetPixel(0, 0, clRed);
  source.Canvas().SetPixel(1, 0, clBlue);
  struct Case {
    const char* what;
    TRect dest;
    const char* picture;
  };
  const Case cases[] = {
      {"small", {1, 0, 5, 2}, ".rrbb...\n.rrbb...\n........\n"},
      {"wider than the range, ending on the surface",
       {INT32_MIN, 0, 7, 2},
       "bbbbbbb.\nbbbbbbb.\n........\n"},
      {"taller than the range", {-2, INT32_MIN, 5, INT32_MAX}, "rrbbb...\nrrbbb...\nrrbbb...\n"},
      {"the whole range",
       {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
       "bbbbbbbb\nbbbbbbbb\nbbbbbbbb\n"},
      {"far off the surface", {INT32_MAX - 4, 0, INT32_MAX, 2}, "........\n........\n........\n"},
      {"edges swapped", {7, 0, INT32_MIN, 2}, "........\n........\n........\n"},
  };
  for (const Case& k : cases) {
    TBitmap b;
    Blank(b, 8, 3);
    b.Canvas().StretchDraw(k.dest, source);
    EXPECT_EQ(Picture(b.Canvas(), 0, 0, 8, 3, {{clRed, 'r'}, {clBlue, 'b'}}), k.picture) << k.what;
  }
  EXPECT_EQ((TRect{INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN}.Width()), int64_t{UINT32_MAX});
  EXPECT_EQ((TRect{INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN}.Height()), -int64_t{UINT32_MAX});
}

TEST(Canvas, FontHeightFollowsItsResolution) {
  TCanvas c;
  EXPECT_EQ(c.Font().PixelsPerInch(), Screen().PixelsPerInch());
  c.Font().SetSize(10);
  const int64_t em1 = -int64_t{c.Font().Height()}, h1 = c.TextHeight(u"x");
  c.Font().SetPixelsPerInch(Screen().PixelsPerInch() * 4);
  const int64_t em4 = -int64_t{c.Font().Height()}, h4 = c.TextHeight(u"x");
  // The cell is ascent and descent, each rounded up from the face's own ratio
  // to the em: h = ceil(a * em) + ceil(d * em), so (a + d) * em <= h < (a + d) *
  // em + 2 for any font. Both heights bound a + d; they must agree.
  EXPECT_GE(h4 * em1, (h1 - 2) * em4);
  EXPECT_LE(h4 * em1, h1 * em4 + 2 * em1);
  // A height set in pixels stays exactly as set, whatever the resolution.
  c.Font().SetPixelsPerInch(600);
  c.Font().SetHeight(-13);
  EXPECT_EQ(c.Font().Height(), -13);
  EXPECT_EQ(c.Font().Size(), 2);
}

// How far the top third of the ink leans right of its bottom third: the
// difference of their horizontal centres, in 1/1000 pixel.
int64_t InkLean(const TCanvas& c, int32_t width, int32_t height) {
  int32_t first = -1, last = -1;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      if (c.Pixels(x, y) == clBlack) {
        if (first < 0) first = y;
        last = y;
      }
  auto centre = [&](int32_t top, int32_t bottom) {
    int64_t sum = 0, n = 0;
    for (int32_t y = top; y <= bottom; ++y)
      for (int32_t x = 0; x < width; ++x)
        if (c.Pixels(x, y) == clBlack) sum += x, ++n;
    return n ? sum * 1000 / n : 0;
  };
  const int32_t third = (last - first) / 3;
  return first < 0 ? 0 : centre(first, first + third) - centre(last - third, last);
}

TEST(Canvas, BoldAndItalicAreSynthesisedWhereAFamilyLacksThem) {
  const String family = u"DejaVu Math TeX Gyre";
  if (Screen().Fonts().IndexOf(family) < 0) GTEST_SKIP() << "fonts-dejavu-extra is not installed";
  TBitmap b;
  TCanvas& c = b.Canvas();
  c.Font().SetName(family);
  c.Font().SetHeight(-60);
  c.Brush().SetStyle(TBrushStyle::bsClear);
  const int32_t w = 120, h = c.TextHeight(u"l");
  auto draw = [&](TFontStyles style) {
    Blank(b, w, h);
    c.Font().SetStyle(style);
    c.TextOut(40, 0, u"l");
  };
  draw({});
  const int regularInk = CountPixels(c, clBlack);
  const int64_t regularLean = InkLean(c, w, h);
  draw({TFontStyle::fsBold});
  EXPECT_GT(CountPixels(c, clBlack), regularInk * 11 / 10);
  draw({TFontStyle::fsItalic});
  // The top of the stem leans right of its foot by several pixels.
  EXPECT_GT(InkLean(c, w, h), regularLean + 4000);
}

}  // namespace
}  // namespace qiv
