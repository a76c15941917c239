// qiv/platform/canvas.h
//
// The drawing surface: a software raster canvas with a pen, a brush and a
// font, following the classic device rules. Lines leave out their end point;
// rectangles, ellipses and polygons cover their bounding box without its
// right and bottom edges, are filled with the brush unless it is clear and
// outlined with the pen. Text comes from real fonts (see font_render.h).
//
// A canvas draws onto the pixels of whoever owns it (a bitmap, a printer
// page); a canvas without pixels clips every drawing away but still measures
// text, which is what a memory device context is used for.
#pragma once

#include <cstdint>
#include <vector>

#include "qiv/platform/graphics_types.h"
#include "qiv/platform/object.h"
#include "qiv/platform/types.h"

namespace qiv {

class TBitmap;

// How a brush fills: with its color, or not at all.
enum class TBrushStyle : uint8_t { bsSolid, bsClear };

// A line drawing tool: color, style (psClear draws nothing) and width in
// pixels (values below 1 draw as 1).
class TPen : public TPersistent {
 public:
  String ClassName() const override { return u"TPen"; }
  // The line color (default clBlack).
  TColor Color() const { return FColor; }
  void SetColor(TColor v);
  // The line style (default psSolid).
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle v);
  // The line width in pixels as set (default 1).
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t v);
  // Called after every setter.
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent e) { FOnChange = std::move(e); }
  // Copies color, style and width from another TPen.
  void Assign(TPersistent* Source) override;

 private:
  void Changed();
  TColor FColor = clBlack;
  TPenStyle FStyle = TPenStyle::psSolid;
  int32_t FWidth = 1;
  TNotifyEvent FOnChange;
};

// A fill tool: color and style (bsClear leaves shapes unfilled).
class TBrush : public TPersistent {
 public:
  String ClassName() const override { return u"TBrush"; }
  // The fill color (default clWhite).
  TColor Color() const { return FColor; }
  void SetColor(TColor v);
  // The fill style (default bsSolid).
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle v);
  // Called after every setter.
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent e) { FOnChange = std::move(e); }
  // Copies color and style from another TBrush.
  void Assign(TPersistent* Source) override;

 private:
  void Changed();
  TColor FColor = clWhite;
  TBrushStyle FStyle = TBrushStyle::bsSolid;
  TNotifyEvent FOnChange;
};

// What a font's metrics say about the current canvas font, in pixels.
struct TTextMetric {
  int32_t tmHeight = 0;           // ascent + descent
  int32_t tmAscent = 0;           // above the baseline
  int32_t tmDescent = 0;          // below the baseline
  int32_t tmInternalLeading = 0;  // height minus the em size
  int32_t tmAveCharWidth = 0;     // the average advance of a character
  int32_t tmMaxCharWidth = 0;     // the widest advance
  uint8_t tmPitchAndFamily = 0;   // TMPF_TRUETYPE when the font is a TrueType font
};
inline constexpr uint8_t TMPF_FIXED_PITCH =
    0x01;                                       // set for variable pitch, as on the classic device
inline constexpr uint8_t TMPF_VECTOR = 0x02;    // an outline font
inline constexpr uint8_t TMPF_TRUETYPE = 0x04;  // a TrueType outline font

// The pixels a canvas draws on: Width x Height values of 0x00RRGGBB, rows
// top to bottom, Stride values apart. Owned by the canvas's owner.
struct TPixelSurface {
  uint32_t* Pixels = nullptr;  // the first pixel of the top row; null for none
  int32_t Width = 0;           // pixels per row
  int32_t Height = 0;          // rows
  int32_t Stride = 0;          // values from one row to the next
};

// A drawing surface with a pen, a brush and a font (see the top of this
// header for the drawing rules). Drawing outside the surface is clipped.
class TCanvas : public TPersistent {
 public:
  // A canvas with no pixels: drawing is clipped away, measuring works. Its
  // font converts points with the screen's pixels per inch.
  TCanvas();
  String ClassName() const override { return u"TCanvas"; }

  // The pen for lines and outlines.
  TPen& Pen() { return FPen; }
  const TPen& Pen() const { return FPen; }
  // The brush for fills and the background of text.
  TBrush& Brush() { return FBrush; }
  const TBrush& Brush() const { return FBrush; }
  // The font for TextOut and the text measures.
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }

  // The pixel's color, or -1 for a point outside the surface.
  TColor Pixels(int32_t x, int32_t y) const;
  // Sets one pixel; points outside the surface are ignored.
  void SetPixel(int32_t x, int32_t y, TColor color);

  // Where the next LineTo starts.
  TPoint PenPos() const { return FPenPos; }
  // Moves the pen to (x, y) without drawing.
  void MoveTo(int32_t x, int32_t y);
  // Draws from the pen position to (x, y) without the end point and moves
  // the pen there. A line of zero length draws the pen's dot.
  void LineTo(int32_t x, int32_t y);
  // The box (left, top) to (right, bottom) without its right and bottom
  // edges; swapped corners are put in order, an empty box draws nothing.
  void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // The ellipse inscribed in the box, with the same coverage as Rectangle.
  void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // The closed polygon through the points (alternate filling); fewer than
  // two points draw nothing. The pen position does not change.
  void Polygon(const std::vector<TPoint>& points);
  // Fills the rectangle (right and bottom edges excluded) with the brush
  // color, whatever the brush style; no outline.
  void FillRect(const TRect& r);

  // Draws text with its top-left corner at (x, y) in the font's color; a
  // solid brush first fills the text's cell. Moves the pen to the text's end.
  void TextOut(int32_t x, int32_t y, const String& text);
  // The text's width in pixels with the current font.
  int32_t TextWidth(const String& text) const;
  // The current font's line height in pixels (ascent + descent), whatever
  // the text.
  int32_t TextHeight(const String& text) const;
  // The current font's metrics in pixels.
  TTextMetric TextMetrics() const;

  // Copies the bitmap onto the rectangle, scaled by repeating or leaving out
  // pixels (plain copying).
  void StretchDraw(const TRect& dest, const TBitmap& source);
  // Copies the bitmap at its own size with its top-left corner at (x, y).
  void Draw(int32_t x, int32_t y, const TBitmap& source);

  // An identifier of the device this canvas draws on, unique per canvas.
  uintptr_t Handle() const { return reinterpret_cast<uintptr_t>(this); }

  // Copies pen, brush and font from another canvas (not the pixels).
  void Assign(TPersistent* Source) override;

  // Lets the canvas draw on other pixels; for the surface owners (bitmap,
  // printer page). The surface must outlive its use by the canvas.
  void SetSurface(const TPixelSurface& surface) { FSurface = surface; }
  const TPixelSurface& Surface() const { return FSurface; }

 private:
  struct Point64 {
    int64_t X, Y;
  };
  void DrawLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1);
  void WideLine(Point64 first, Point64 last, int64_t width, uint32_t value);
  void FillPolygon(const std::vector<Point64>& points, uint32_t value);
  void PenDot(int64_t x, int64_t y, uint32_t value);
  void Span(int64_t x0, int64_t x1, int64_t y, uint32_t value);

  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  TPoint FPenPos;
  TPixelSurface FSurface;
};

// The surface's pixel value of a color (0x00RRGGBB) and back. System colors
// (a non-zero top byte) keep only their low 24 bits.
uint32_t ColorToPixel(TColor color);
// The color of a surface pixel value, the inverse of ColorToPixel.
TColor PixelToColor(uint32_t pixel);

namespace detail {
// Sets the pixels [x0, x1) of row y to the value, as far as they lie on the surface.
void FillSpan(const TPixelSurface& surface, int64_t x0, int64_t x1, int64_t y, uint32_t value);
// Copies the source rectangle (sx, sy, sw, sh) onto the destination
// rectangle (dx, dy, dw, dh), repeating or leaving out pixels; parts outside
// either surface are skipped, empty rectangles copy nothing.
void CopyScaled(const TPixelSurface& dst, int64_t dx, int64_t dy, int64_t dw, int64_t dh,
                const TPixelSurface& src, int64_t sx, int64_t sy, int64_t sw, int64_t sh);
}  // namespace detail

}  // namespace qiv
