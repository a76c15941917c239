// Marks, frames, bitmap printing and font helpers.

#include "qiv/qivbase/marks.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "qiv/platform/dib.h"
#include "qiv/platform/printer.h"
#include "qiv/platform/screen.h"
#include "qiv/qivbase/errors.h"

namespace qiv {
namespace {

// Seven rows of one byte per mark 1 to 18 (only 1 to 6 and 18 are drawn as
// patterns). Row r covers y - 3 + r (r from 0), bit k the pixel x + 3 - k.
using Pattern = std::array<uint8_t, 7>;
// Indexed by mark - 1. PatternOf reads only rows 1 to 6 and 18, so the empty rows for 7 to 17 are
// never read.
constexpr std::array<Pattern, 18> kPatterns = {{
    {0x00, 0x00, 0x08, 0x1C, 0x08, 0x00, 0x00},  // 1: plus, arms of 1
    {0x00, 0x08, 0x08, 0x3E, 0x08, 0x08, 0x00},  // 2: plus, arms of 2
    {0x08, 0x08, 0x08, 0x7F, 0x08, 0x08, 0x08},  // 3: plus, arms of 3
    {0x00, 0x00, 0x14, 0x08, 0x14, 0x00, 0x00},  // 4: diagonal cross, arms of 1
    {0x00, 0x22, 0x14, 0x08, 0x14, 0x22, 0x00},  // 5: diagonal cross, arms of 2
    {0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41},  // 6: diagonal cross, arms of 3
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},                                          // 7 to 17 are drawn as figures
    {0x55, 0x2A, 0x55, 0x2A, 0x55, 0x2A, 0x55},  // 18: checkerboard, corners set
}};

// base + d, held to the 32-bit range: a mark or frame at the very edge of
// the coordinate range stays there instead of wrapping round to the other side.
int32_t Shifted(int32_t base, int32_t d) {
  // The sum is taken in 64 bits before clamping. For example, base INT32_MAX and d 1 give
  // 2147483648, which is held at INT32_MAX.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{base} + d, INT32_MIN, INT32_MAX));
}

// The drawing steps the mark table is written in.
class MarkPainter {
 public:
  // Keeps a reference to the canvas, so the painter must not outlive it. Every shape's offsets are
  // relative to the centre X, Y.
  MarkPainter(TCanvas& c, int32_t x, int32_t y) : C(c), X(x), Y(y) {}

  // Each end goes through Shifted, so an offset never wraps round at the edge of the coordinate
  // range.
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    C.MoveTo(Shifted(X, x0), Shifted(Y, y0));
    C.LineTo(Shifted(X, x1), Shifted(Y, y1));
  }
  // a is the arm length to the left and up, b to the right and down. Plus(3, 4) spans x - 3 to x +
  // 4 and y - 3 to y + 4.
  void Plus(int32_t a, int32_t b) {
    Line(-a, 0, b, 0);
    Line(0, -a, 0, b);
  }
  // Two diagonals, from (-a, -a) to (b, b) and from (-a, a) to (b, -b).
  void Cross(int32_t a, int32_t b) {
    Line(-a, -a, b, b);
    Line(-a, a, b, -b);
  }
  // Five points: the last repeats the first, so the outline closes.
  void Square(int32_t a) { Path({{-a, -a}, {-a, a}, {a, a}, {a, -a}, {-a, -a}}); }
  // The list must not be empty, because the first point is read before the loop; every caller
  // passes five points.
  void Path(std::initializer_list<TPoint> pts) {
    auto it = pts.begin();
    C.MoveTo(Shifted(X, it->X), Shifted(Y, it->Y));
    for (++it; it != pts.end(); ++it) C.LineTo(Shifted(X, it->X), Shifted(Y, it->Y));
  }
  // The only step that uses X, Y unshifted. It draws the centre in the pen color.
  void Pixel() { C.SetPixel(X, Y, C.Pen().Color()); }
  // Row r lands on y + r - 3, so the seven rows cover y - 3 to y + 3. Bit k lands on x + 3 - k, so
  // bits 0 to 7 cover x + 3 down to x - 4.
  void PatternOf(int32_t mark) {
    const Pattern& rows = kPatterns[static_cast<size_t>(mark - 1)];
    const TColor color = C.Pen().Color();
    for (int32_t r = 0; r < 7; ++r)
      for (int32_t k = 0; k < 8; ++k)
        if (rows[static_cast<size_t>(r)] & (1u << k))
          C.SetPixel(Shifted(X, 3 - k), Shifted(Y, r - 3), color);
  }

  // Filled shapes take the pen color as brush color, leaving the style.
  void Filled() { C.Brush().SetColor(C.Pen().Color()); }
  // Hollow shapes clear the brush for the drawing, then make it solid.
  template <typename F>
  void Hollow(F draw) {
    // The brush ends solid whatever its style was before, so later filled shapes on the same
    // canvas are filled.
    C.Brush().SetStyle(TBrushStyle::bsClear);
    draw();
    C.Brush().SetStyle(TBrushStyle::bsSolid);
  }
  void Rect(int32_t l, int32_t t, int32_t r, int32_t b) {
    C.Rectangle(Shifted(X, l), Shifted(Y, t), Shifted(X, r), Shifted(Y, b));
  }
  void Oval(int32_t l, int32_t t, int32_t r, int32_t b) {
    C.Ellipse(Shifted(X, l), Shifted(Y, t), Shifted(X, r), Shifted(Y, b));
  }
  // Copies the offsets into a vector of shifted screen points, because Polygon takes a vector.
  void Poly(std::initializer_list<TPoint> pts) {
    std::vector<TPoint> p;
    for (const TPoint& q : pts) p.push_back({Shifted(X, q.X), Shifted(Y, q.Y)});
    C.Polygon(p);
  }
  // The rectangle runs from -a to b on both axes. FilledRect(1, 2), used for mark 7, spans x - 1
  // to x + 2.
  void FilledRect(int32_t a, int32_t b) {
    Filled();
    Rect(-a, -a, b, b);
  }
  void FilledOval(int32_t l, int32_t t, int32_t r, int32_t b) {
    Filled();
    Oval(l, t, r, b);
  }
  void HollowOval(int32_t l, int32_t t, int32_t r, int32_t b) {
    Hollow([&] { Oval(l, t, r, b); });
  }
  void FilledPoly(std::initializer_list<TPoint> pts) {
    Filled();
    Poly(pts);
  }
  void HollowPoly(std::initializer_list<TPoint> pts) {
    Hollow([&] { Poly(pts); });
  }

  TCanvas& C;
  int32_t X, Y;
};

// Codes 0 to 51 select a shape and any other code draws nothing. Filled shapes change the brush
// color, which DrawMarkOnCanvas puts back.
void DrawGeometricMark(TCanvas& canvas, uint8_t code, int32_t x, int32_t y) {
  MarkPainter m(canvas, x, y);
  // The printer is recognised by comparing the canvas address with the printer's canvas.
  const bool printer = &canvas == &Printer().Canvas();
  switch (code) {
    case 0:
      m.Pixel();
      break;
    case 1:
      // Codes 1 to 6 draw the bit pattern on screen and lines with arms of 2, 3 or 4 on the
      // printer.
      printer ? m.Plus(2, 2) : m.PatternOf(1);
      break;
    case 2:
      printer ? m.Plus(3, 3) : m.PatternOf(2);
      break;
    case 3:
      printer ? m.Plus(4, 4) : m.PatternOf(3);
      break;
    case 4:
      printer ? m.Cross(2, 2) : m.PatternOf(4);
      break;
    case 5:
      printer ? m.Cross(3, 3) : m.PatternOf(5);
      break;
    case 6:
      printer ? m.Cross(4, 4) : m.PatternOf(6);
      break;
    case 7:
      m.FilledRect(1, 2);
      break;
    case 8:
      m.FilledRect(2, 3);
      break;
    case 9:
      m.FilledRect(3, 4);
      break;
    case 10:
      m.Square(1);
      break;
    case 11:
      m.Square(2);
      break;
    case 12:
      m.Square(3);
      break;
    case 13:
      // An outline diamond with its centre pixel set; code 19 draws the same diamond without the
      // pixel.
      m.Path({{-3, 0}, {0, 3}, {3, 0}, {0, -3}, {-3, 0}});
      m.Pixel();
      break;
    case 14:
      m.FilledPoly({{-2, 0}, {0, 2}, {2, 0}, {0, -2}});
      break;
    case 15:
      m.FilledPoly({{-3, 0}, {0, 3}, {3, 0}, {0, -3}});
      break;
    case 16:
      m.HollowOval(-2, -2, 3, 3);
      break;
    case 17:
      m.HollowOval(-3, -3, 4, 4);
      break;
    case 18:
      if (!printer) {
        m.PatternOf(18);
        break;
      }
      // On the printer, i and j from 1 to 7 give offsets -3 to +3. The positions where i + j is
      // even, 25 of the 49, are each drawn as a line of zero length.
      for (int32_t i = 1; i <= 7; ++i)
        for (int32_t j = 1; j <= 7; ++j)
          if ((i + j) % 2 == 0) m.Line(i - 4, j - 4, i - 4, j - 4);
      break;
    case 19:
      m.Path({{-3, 0}, {0, 3}, {3, 0}, {0, -3}, {-3, 0}});
      break;
    case 20:
    case 21: {
      // Codes 20 and 21 draw a V opening downward on screen with arms of 3 and 4; codes 22 and 23
      // draw the same V opening upward.
      const int32_t a = code == 20 ? 3 : 4;
      m.Line(0, 0, -a, a);
      m.Line(0, 0, a, a);
      break;
    }
    case 22:
    case 23: {
      const int32_t a = code == 22 ? 3 : 4;
      m.Line(0, 0, -a, -a);
      m.Line(0, 0, a, -a);
      break;
    }
    case 24:
      m.FilledOval(-3, -3, 4, 4);
      break;
    case 25: {
      // On the printer the far ends shorten to a = 3 and b = 2; on screen they are 4 and 3.
      const int32_t a = printer ? 3 : 4, b = printer ? 2 : 3;
      m.Line(-3, -3, a, a);
      m.Line(-3, -2, b, a);
      m.Line(-2, -3, a, b);
      m.Line(-3, 3, a, -a);
      m.Line(-3, 2, b, -a);
      m.Line(-2, 3, a, -b);
      break;
    }
    case 26:
      m.FilledOval(-2, -2, 3, 3);
      break;
    case 27:
      m.HollowOval(-2, -2, 2, 2);
      break;
    case 28:
      m.FilledOval(-2, -2, 2, 2);
      break;
    case 29:
      m.FilledPoly({{-2, 0}, {0, 2}, {2, 0}});
      break;
    case 30:
      m.FilledPoly({{-3, 0}, {0, 3}, {3, 0}});
      break;
    case 31:
      m.HollowPoly({{-2, 0}, {0, 2}, {2, 0}});
      break;
    case 32:
      m.HollowPoly({{-3, 0}, {0, 3}, {3, 0}});
      break;
    case 33:
      m.HollowPoly({{-4, -3}, {0, 4}, {4, -3}});
      break;
    case 34:
      m.FilledPoly({{-4, -3}, {0, 4}, {4, -3}});
      break;
    case 35:
      m.HollowPoly({{-4, 3}, {0, -4}, {4, 3}});
      break;
    case 36:
      m.FilledPoly({{-4, 3}, {0, -4}, {4, 3}});
      break;
    case 37:
      m.Line(-3, 0, 4, 0);
      m.Line(0, 0, 0, -8);
      break;
    case 38:
      m.Line(-3, -2, 4, -2);
      m.Line(-3, 2, 4, 2);
      m.Line(0, -2, 0, 2);
      break;
    case 39:
      m.HollowOval(-3, -3, 4, 4);
      m.Plus(3, 4);
      break;
    case 40:
      m.HollowPoly({{3, -2}, {-2, 0}, {3, 2}});
      break;
    case 41:
      m.FilledPoly({{3, -2}, {-2, 0}, {3, 2}});
      break;
    case 42:
      m.HollowPoly({{4, -3}, {-3, 0}, {4, 3}});
      break;
    case 43:
      m.FilledPoly({{4, -3}, {-3, 0}, {4, 3}});
      break;
    case 44:
      m.HollowPoly({{-3, -2}, {2, 0}, {-3, 2}});
      break;
    case 45:
      m.FilledPoly({{-3, -2}, {2, 0}, {-3, 2}});
      break;
    case 46:
      m.HollowPoly({{-4, -3}, {3, 0}, {-4, 3}});
      break;
    case 47:
      m.FilledPoly({{-4, -3}, {3, 0}, {-4, 3}});
      break;
    case 48:
      // The square is drawn with a clear brush, then a plus with arms of 3 and 4 is drawn over it.
      m.Hollow([&] { m.Rect(-3, -3, 4, 4); });
      m.Plus(3, 4);
      break;
    case 49:
      m.Hollow([&] { m.Rect(-2, -2, 3, 3); });
      m.Plus(4, 5);
      break;
    case 50:
      // Sets only the brush style: these marks draw lines and keep the brush color.
      canvas.Brush().SetStyle(TBrushStyle::bsSolid);
      m.Plus(4, 5);
      m.Cross(3, 4);
      break;
    case 51:
      canvas.Brush().SetStyle(TBrushStyle::bsSolid);
      m.Plus(4, 5);
      m.Line(-1, -3, 2, -3);
      m.Line(-1, 3, 2, 3);
      m.Line(-3, -1, -3, 2);
      m.Line(3, -1, 3, 2);
      break;
    default:
      break;
  }
}

void DrawTextMark(TCanvas& canvas, uint8_t code, int32_t x, int32_t y) {
  // Codes 200 to 209 become the digits 0 to 9, so 203 writes '3'. Any other code is taken as the
  // character code itself, so 65 writes 'A'.
  const Char ch =
      code >= 200 && code <= 209 ? static_cast<Char>(u'0' + (code - 200)) : static_cast<Char>(code);
  const String text(1, ch);
  // The text takes the pen color, the way the geometric marks do. The brush is left clear
  // afterwards.
  canvas.Font().SetColor(canvas.Pen().Color());
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  const int32_t w = canvas.TextWidth(text), h = canvas.TextHeight(text);
  // Centres the character. For example, a width of 7 and a height of 13 start the text at x - 3
  // and y - 6 (integer halves).
  canvas.TextOut(Shifted(x, -(w / 2)), Shifted(y, -(h / 2)), text);
}

}  // namespace

// Codes 52 and up are written as characters; all lower codes are drawn as shapes. Only the brush
// color is saved and restored, not the brush style or the font color.
void DrawMarkOnCanvas(TCanvas& canvas, uint8_t code, int32_t x, int32_t y) {
  if (code >= 52) {
    DrawTextMark(canvas, code, x, y);
    return;
  }
  const TColor brushColor = canvas.Brush().Color();
  DrawGeometricMark(canvas, code, x, y);
  canvas.Brush().SetColor(brushColor);
}

std::unique_ptr<TBitmap> CreateMarkAsBitmap(uint8_t code, TColor markColor, TColor bkColor,
                                            int32_t size) {
  // Size 0 gives a 7 × 7 bitmap centred on (3, 3). Size 4 gives 15 × 15 centred on (7, 7). Values
  // outside 0 to 255 are clamped first.
  size = std::clamp(size, 0, 255);
  const int32_t side = 2 * size + 7;
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(side, side);
  TCanvas& c = bitmap->Canvas();
  // The pen and the brush both take the background color, so the filled rectangle leaves no
  // outline in another color.
  c.Pen().SetColor(bkColor);
  c.Brush().SetColor(bkColor);
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Rectangle(0, 0, side, side);
  c.Pen().SetColor(markColor);
  DrawMarkOnCanvas(c, code, size + 3, size + 3);
  // The caller owns the bitmap; the mark is drawn in markColor through the pen.
  return bitmap;
}

// An outline only: the path starts at the top-left corner, runs down, right and up, and closes
// back where it started, without touching the brush.
void DrawRectangle(TCanvas& canvas, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  canvas.MoveTo(left, top);
  canvas.LineTo(left, bottom);
  canvas.LineTo(right, bottom);
  canvas.LineTo(right, top);
  canvas.LineTo(left, top);
}

// fsSimple outlines in color5 only. The four 3D styles take their colors from color1 to color4:
// embossed and engraved use only color1 and color3, swapped between the outer and inner rings.
void DrawFrame(TCanvas& canvas, TFrameStyle style, int32_t left, int32_t top, int32_t right,
               int32_t bottom, TColor color1, TColor color2, TColor color3, TColor color4,
               TColor color5) {
  TColor outerTL, outerBR, innerTL, innerBR;
  switch (style) {
    case TFrameStyle::fsNone:
      return;
    case TFrameStyle::fsSimple:
      canvas.Pen().SetColor(color5);
      DrawRectangle(canvas, left, top, right, bottom);
      return;
    case TFrameStyle::fsLowered:
      outerTL = color3, outerBR = color1, innerTL = color4, innerBR = color2;
      break;
    case TFrameStyle::fsRaised:
      outerTL = color1, outerBR = color4, innerTL = color2, innerBR = color3;
      break;
    case TFrameStyle::fsEmbossed:
      outerTL = color1, outerBR = color3, innerTL = color3, innerBR = color1;
      break;
    case TFrameStyle::fsEngraved:
      outerTL = color3, outerBR = color1, innerTL = color1, innerBR = color3;
      break;
    default:
      return;
  }
  // The outer ring runs on the given edges: top-left color from bottom-left up and across,
  // bottom-right color down and back.
  canvas.Pen().SetColor(outerTL);
  canvas.MoveTo(left, bottom);
  canvas.LineTo(left, top);
  // The top line is drawn to right + 1, and the bottom line back to left - 1, so that each line
  // covers its last corner.
  canvas.LineTo(Shifted(right, 1), top);
  canvas.MoveTo(right, Shifted(top, 1));
  canvas.Pen().SetColor(outerBR);
  canvas.LineTo(right, bottom);
  canvas.LineTo(Shifted(left, -1), bottom);
  canvas.Pen().SetColor(innerTL);
  // The inner ring is drawn one pixel inside the outer one, with its own top-left and bottom-right
  // colors.
  canvas.MoveTo(Shifted(left, 1), Shifted(bottom, -1));
  canvas.LineTo(Shifted(left, 1), Shifted(top, 1));
  canvas.LineTo(right, Shifted(top, 1));
  canvas.MoveTo(Shifted(right, -1), Shifted(top, 2));
  canvas.Pen().SetColor(innerBR);
  canvas.LineTo(Shifted(right, -1), Shifted(bottom, -1));
  canvas.LineTo(left, Shifted(bottom, -1));
}

void PrintBitmap(const TBitmap& bitmap, int32_t x, int32_t y) {
  uint32_t infoSize = 0, imageSize = 0;
  GetDIBSizes(bitmap, infoSize, imageSize);
  TBytes info(infoSize), bits(imageSize);
  // If the bitmap's DIB cannot be read, nothing is printed and no error is raised.
  if (!GetDIB(bitmap, info, bits)) return;
  const int32_t w = bitmap.Width(), h = bitmap.Height();
  // Source and destination sizes match, so the bitmap goes onto the printer one printer pixel per
  // bitmap pixel at (x, y).
  StretchDIBits(Printer().Canvas(), x, y, w, h, 0, 0, w, h, bits, info);
}

bool FontIsTrueType(const String& fontName) {
  // A font that is not installed raises EQIVError rather than returning false.
  if (!Screen().FontInstalled(fontName))
    throw EQIVError(u"Font \"" + fontName + u"\" is not installed");
  // A canvas on no device, as a memory device context: it only measures.
  TCanvas probe;
  probe.Font().SetName(fontName);
  // The answer comes from the TrueType bit of the measured font's pitch-and-family field.
  return (probe.TextMetrics().tmPitchAndFamily & TMPF_TRUETYPE) != 0;
}

void SetCanvasFontSizeScaled(TCanvas& canvas, int32_t size) {
  TFont& font = canvas.Font();
  const int32_t screenPPI = Screen().PixelsPerInch();
  // When the font already uses the screen's resolution, the size is set directly.
  if (font.PixelsPerInch() == screenPPI) {
    font.SetSize(size);
    return;
  }
  // The size is set at the screen's resolution; the pixel height that gives
  // is then kept while the font's own resolution is put back (its size in
  // points then reads smaller or larger).
  const int32_t ownPPI = font.PixelsPerInch();
  // The size is applied at the screen's resolution; the pixel height this gives is then kept after
  // the font's own resolution is put back. So a size set on a printer canvas gives the same pixel
  // height it would have on screen.
  font.SetPixelsPerInch(screenPPI);
  font.SetSize(size);
  const int32_t height = font.Height();
  font.SetPixelsPerInch(ownPPI);
  font.SetHeight(height);
}

}  // namespace qiv
