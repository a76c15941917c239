// The software raster canvas. Coordinates arrive as 32-bit integers but are
// worked on in 64 bits (and 128 bits where two of them multiply), and every
// shape is clipped to the surface before its pixels are stepped through, so a
// huge figure costs no more than one that fills the surface.

#include "qiv/platform/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "qiv/platform/bitmap.h"
#include "qiv/platform/font_render.h"
#include "qiv/platform/screen.h"

namespace qiv {
namespace {

int64_t FloorDiv(__int128 a, __int128 b) {  // b > 0
  __int128 q = a / b;
  if (a % b != 0 && a < 0) --q;
  return static_cast<int64_t>(q);
}

int64_t CeilDiv(__int128 a, __int128 b) {  // b > 0
  return -FloorDiv(-a, b);
}

// On/off run lengths of the dashed pen styles, as the classic device draws
// them with one-pixel pens; empty for a continuous line.
std::span<const int32_t> DashPattern(TPenStyle style) {
  static constexpr int32_t kDash[] = {18, 6}, kDot[] = {3, 3}, kDashDot[] = {9, 6, 3, 6},
                           kDashDotDot[] = {9, 3, 3, 3, 3, 3};
  switch (style) {
    case TPenStyle::psDash:
      return kDash;
    case TPenStyle::psDot:
      return kDot;
    case TPenStyle::psDashDot:
      return kDashDot;
    case TPenStyle::psDashDotDot:
      return kDashDotDot;
    default:
      return {};
  }
}

// Whether the step'th pixel of a line is drawn with this pattern.
bool DashOn(std::span<const int32_t> pattern, int32_t period, int64_t step) {
  int64_t pos = step % period;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pos < pattern[i]) return i % 2 == 0;
    pos -= pattern[i];
  }
  return false;
}

// The pixels [First, Last] of one ellipse row; empty when First > Last.
struct RowSpan {
  int64_t First = 1;
  int64_t Last = 0;
  bool Empty() const { return First > Last; }
};

// The row py of the region covered by the ellipse in the box [l, r) x [t, b):
// the pixels whose centres lie inside the ellipse through the box's edges.
// Worked in doubled coordinates so that pixel centres are whole numbers.
RowSpan EllipseRow(int64_t l, int64_t t, int64_t r, int64_t b, int64_t py) {
  RowSpan s;
  if (py < t || py >= b) return s;
  const int64_t w = r - l, h = b - t;
  const int64_t dy2 = 2 * py + 1 - (t + b);
  int64_t d;  // the largest |doubled x offset| still inside
  if (w <= 32768 && h <= 32768) {
    const int64_t rhs = w * w * h * h - dy2 * dy2 * w * w;
    if (rhs < 0) return s;
    const int64_t hh = h * h;
    d = static_cast<int64_t>(std::sqrt(static_cast<double>(rhs) / static_cast<double>(hh)));
    while (d > 0 && d * d * hh > rhs) --d;
    while ((d + 1) * (d + 1) * hh <= rhs) ++d;
  } else {
    const long double q = static_cast<long double>(dy2) / static_cast<long double>(h);
    if (q * q > 1) return s;
    d = static_cast<int64_t>(std::floor(static_cast<long double>(w) * std::sqrt(1 - q * q)));
  }
  s.First = CeilDiv(l + r - 1 - d, 2);
  s.Last = FloorDiv(l + r - 1 + d, 2);
  return s;
}

}  // namespace

uint32_t ColorToPixel(TColor color) {
  const auto c = static_cast<uint32_t>(color);
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

TColor PixelToColor(uint32_t pixel) {
  return static_cast<TColor>(((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF));
}

void TPen::SetColor(TColor v) {
  FColor = v;
  Changed();
}
void TPen::SetStyle(TPenStyle v) {
  FStyle = v;
  Changed();
}
void TPen::SetWidth(int32_t v) {
  FWidth = v;
  Changed();
}
void TPen::Assign(TPersistent* Source) {
  if (const auto* p = dynamic_cast<const TPen*>(Source)) {
    FColor = p->FColor;
    FStyle = p->FStyle;
    FWidth = p->FWidth;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}
void TPen::Changed() {
  if (FOnChange) FOnChange(this);
}

void TBrush::SetColor(TColor v) {
  FColor = v;
  Changed();
}
void TBrush::SetStyle(TBrushStyle v) {
  FStyle = v;
  Changed();
}
void TBrush::Assign(TPersistent* Source) {
  if (const auto* p = dynamic_cast<const TBrush*>(Source)) {
    FColor = p->FColor;
    FStyle = p->FStyle;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}
void TBrush::Changed() {
  if (FOnChange) FOnChange(this);
}

TCanvas::TCanvas() {
  FFont.SetPixelsPerInch(Screen().PixelsPerInch());
}

void TCanvas::Assign(TPersistent* Source) {
  if (auto* c = dynamic_cast<TCanvas*>(Source)) {
    FPen.Assign(&c->FPen);
    FBrush.Assign(&c->FBrush);
    FFont.Assign(&c->FFont);
    return;
  }
  TPersistent::Assign(Source);
}

TColor TCanvas::Pixels(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= FSurface.Width || y >= FSurface.Height) return -1;
  return PixelToColor(FSurface.Pixels[int64_t{y} * FSurface.Stride + x]);
}

void TCanvas::SetPixel(int32_t x, int32_t y, TColor color) {
  if (x < 0 || y < 0 || x >= FSurface.Width || y >= FSurface.Height) return;
  FSurface.Pixels[int64_t{y} * FSurface.Stride + x] = ColorToPixel(color);
}

void TCanvas::Span(int64_t x0, int64_t x1, int64_t y, uint32_t value) {
  detail::FillSpan(FSurface, x0, x1, y, value);
}

void TCanvas::PenDot(int64_t x, int64_t y, uint32_t value) {
  const int64_t w = std::max(1, FPen.Width());
  if (w == 1) {
    if (x >= 0 && y >= 0 && x < FSurface.Width && y < FSurface.Height)
      FSurface.Pixels[y * FSurface.Stride + x] = value;
    return;
  }
  // A wide pen is a w x w square around the point.
  const int64_t x0 = x - (w - 1) / 2, y0 = y - (w - 1) / 2;
  for (int64_t yy = std::max<int64_t>(y0, 0); yy < std::min<int64_t>(y0 + w, FSurface.Height); ++yy)
    Span(x0, x0 + w, yy, value);
}

void TCanvas::MoveTo(int32_t x, int32_t y) {
  FPenPos = {x, y};
}

void TCanvas::LineTo(int32_t x, int32_t y) {
  DrawLine(FPenPos.X, FPenPos.Y, x, y);
  FPenPos = {x, y};
}

void TCanvas::DrawLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  if (FPen.Style() == TPenStyle::psClear) return;
  const uint32_t value = ColorToPixel(FPen.Color());
  // Leaving out the end point would leave out the whole of a zero-length
  // line; it shows the pen's dot instead, so that dotted figures made of
  // such lines do not vanish.
  if (x0 == x1 && y0 == y1) {
    PenDot(x0, y0, value);
    return;
  }
  // Wide pens draw continuous lines, as the classic device does.
  const std::span<const int32_t> pattern =
      FPen.Width() > 1 ? std::span<const int32_t>() : DashPattern(FPen.Style());
  int32_t period = 0;
  for (int32_t p : pattern) period += p;

  // Step along the major axis; the minor coordinate of step i is the exact
  // line's value rounded, halves away from the start.
  const bool xMajor = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
  const int64_t m0 = xMajor ? x0 : y0, n0 = xMajor ? y0 : x0;
  const int64_t dm = xMajor ? x1 - x0 : y1 - y0, dn = xMajor ? y1 - y0 : x1 - x0;
  const int64_t am = std::llabs(dm), an = std::llabs(dn);
  const int64_t sm = dm < 0 ? -1 : 1, sn = dn < 0 ? -1 : 1;
  if (FPen.Width() > 1) {
    const int64_t qLast =
        static_cast<int64_t>((__int128{2} * (am - 1) * an + am) / (__int128{2} * am));
    const int64_t mLast = m0 + sm * (am - 1), nLast = n0 + sn * qLast;
    WideLine({x0, y0}, xMajor ? Point64{mLast, nLast} : Point64{nLast, mLast}, FPen.Width(), value);
    return;
  }
  const int64_t lo = -1, hi = (xMajor ? FSurface.Width : FSurface.Height) + 1;
  int64_t iFirst, iEnd;  // steps whose major coordinate lies in [lo, hi)
  if (sm > 0) {
    iFirst = std::max<int64_t>(0, lo - m0);
    iEnd = std::min<int64_t>(am, hi - m0);
  } else {
    iFirst = std::max<int64_t>(0, m0 - hi + 1);
    iEnd = std::min<int64_t>(am, m0 - lo + 1);
  }
  if (iFirst >= iEnd) return;
  const __int128 twoAm = __int128{2} * am;
  const __int128 num = __int128{2} * iFirst * an + am;
  int64_t q = static_cast<int64_t>(num / twoAm);
  int64_t rem = static_cast<int64_t>(num % twoAm);
  for (int64_t i = iFirst; i < iEnd; ++i) {
    if (period == 0 || DashOn(pattern, period, i)) {
      const int64_t m = m0 + sm * i, n = n0 + sn * q;
      if (xMajor)
        PenDot(m, n, value);
      else
        PenDot(n, m, value);
    }
    rem += 2 * an;
    if (rem >= twoAm) {
      rem -= static_cast<int64_t>(twoAm);
      ++q;
    }
  }
}

void TCanvas::WideLine(Point64 first, Point64 last, int64_t width, uint32_t value) {
  // The pixels that the pen's square covers on its way from the first to the
  // last point: the convex hull of the square at both ends (as half-open
  // boxes, so that the fill's coverage rule takes exactly their pixels).
  const int64_t a = (width - 1) / 2, b = width / 2 + 1;
  std::vector<Point64> corners;
  for (const Point64& p : {first, last})
    for (const Point64& d : {Point64{-a, -a}, Point64{b, -a}, Point64{b, b}, Point64{-a, b}})
      corners.push_back({p.X + d.X, p.Y + d.Y});
  std::sort(corners.begin(), corners.end(),
            [](const Point64& p, const Point64& q) { return p.X != q.X ? p.X < q.X : p.Y < q.Y; });
  auto cross = [](const Point64& o, const Point64& p, const Point64& q) {
    return __int128{p.X - o.X} * (q.Y - o.Y) - __int128{p.Y - o.Y} * (q.X - o.X);
  };
  std::vector<Point64> hull;
  for (int pass = 0; pass < 2; ++pass) {
    const size_t start = hull.size();
    for (const Point64& p : corners) {
      while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0)
        hull.pop_back();
      hull.push_back(p);
    }
    hull.pop_back();
    std::reverse(corners.begin(), corners.end());
  }
  FillPolygon(hull, value);
}

void TCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  int64_t l = std::min(left, right), r = std::max(left, right);
  int64_t t = std::min(top, bottom), b = std::max(top, bottom);
  if (l == r || t == b) return;
  const bool fill = FBrush.Style() == TBrushStyle::bsSolid;
  const bool outline = FPen.Style() != TPenStyle::psClear;
  // Only the rows on the surface matter.
  const int64_t rowFirst = std::max<int64_t>(t, 0), rowEnd = std::min<int64_t>(b, FSurface.Height);
  if (!outline) {
    if (fill)
      for (int64_t y = rowFirst; y < rowEnd; ++y) Span(l, r, y, ColorToPixel(FBrush.Color()));
    return;
  }
  const int64_t w = DashPattern(FPen.Style()).empty() ? std::max(1, FPen.Width()) : 1;
  if (fill) {
    const uint32_t brush = ColorToPixel(FBrush.Color());
    for (int64_t y = std::max(rowFirst, t + w); y < std::min(rowEnd, b - w); ++y)
      Span(l + w, r - w, y, brush);
  }
  if (w == 1 && !DashPattern(FPen.Style()).empty()) {
    // A dashed outline runs round the box like a closed line path.
    DrawLine(l, t, r - 1, t);
    DrawLine(r - 1, t, r - 1, b - 1);
    DrawLine(r - 1, b - 1, l, b - 1);
    DrawLine(l, b - 1, l, t);
    return;
  }
  // A solid outline is a band w pixels wide inside the box.
  const uint32_t pen = ColorToPixel(FPen.Color());
  for (int64_t y = rowFirst; y < rowEnd; ++y) {
    if (y < t + w || y >= b - w) {
      Span(l, r, y, pen);
    } else {
      Span(l, std::min(l + w, r), y, pen);
      Span(std::max(r - w, l), r, y, pen);
    }
  }
}

void TCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const int64_t l = std::min(left, right), r = std::max(left, right);
  const int64_t t = std::min(top, bottom), b = std::max(top, bottom);
  if (l == r || t == b) return;
  const bool fill = FBrush.Style() == TBrushStyle::bsSolid;
  const bool outline = FPen.Style() != TPenStyle::psClear;
  const uint32_t brush = ColorToPixel(FBrush.Color()), pen = ColorToPixel(FPen.Color());
  const int64_t w = outline ? std::max(1, FPen.Width()) : 0;
  const int64_t rowFirst = std::max<int64_t>(t, 0), rowEnd = std::min<int64_t>(b, FSurface.Height);
  for (int64_t y = rowFirst; y < rowEnd; ++y) {
    const RowSpan s = EllipseRow(l, t, r, b, y);
    if (s.Empty()) continue;
    // The inside is what lies at least w steps (counted along rows and
    // columns) from the outside; the outline is the rest.
    RowSpan in{s.First + w, s.Last - w};
    for (int64_t k = 1; k <= w && !in.Empty(); ++k) {
      for (int64_t yy : {y - k, y + k}) {
        const RowSpan o = EllipseRow(l, t, r, b, yy);
        if (o.Empty()) {
          in = RowSpan{};
          break;
        }
        in.First = std::max(in.First, o.First + (w - k));
        in.Last = std::min(in.Last, o.Last - (w - k));
      }
    }
    if (in.Empty()) {
      if (outline) Span(s.First, s.Last + 1, y, pen);
      continue;
    }
    if (fill) Span(in.First, in.Last + 1, y, brush);
    if (outline) {
      Span(s.First, in.First, y, pen);
      Span(in.Last + 1, s.Last + 1, y, pen);
    }
  }
}

void TCanvas::FillPolygon(const std::vector<Point64>& points, uint32_t value) {
  // Alternate filling, sampled at pixel centres: a pixel on a left or top
  // edge belongs to the polygon, one on a right or bottom edge does not.
  if (FSurface.Height <= 0) return;
  int64_t minY = INT64_MAX, maxY = INT64_MIN;
  for (const Point64& p : points) {
    minY = std::min(minY, p.Y);
    maxY = std::max(maxY, p.Y);
  }
  std::vector<int64_t> xs;
  for (int64_t y = std::max<int64_t>(minY, 0); y < std::min<int64_t>(maxY, FSurface.Height); ++y) {
    xs.clear();
    for (size_t i = 0; i < points.size(); ++i) {
      const Point64& a = points[i];
      const Point64& b = points[(i + 1) % points.size()];
      if (a.Y == b.Y) continue;
      const Point64& lo = a.Y < b.Y ? a : b;
      const Point64& hi = a.Y < b.Y ? b : a;
      if (y < lo.Y || y >= hi.Y) continue;
      // ceil(x) of the crossing, exactly.
      const __int128 num = __int128{lo.X} * (hi.Y - lo.Y) + __int128{y - lo.Y} * (hi.X - lo.X);
      xs.push_back(CeilDiv(num, hi.Y - lo.Y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) Span(xs[i], xs[i + 1], y, value);
  }
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
  if (points.size() < 2) return;
  if (FBrush.Style() == TBrushStyle::bsSolid) {
    std::vector<Point64> p;
    p.reserve(points.size());
    for (const TPoint& q : points) p.push_back({q.X, q.Y});
    FillPolygon(p, ColorToPixel(FBrush.Color()));
  }
  for (size_t i = 0; i < points.size(); ++i) {
    const TPoint& a = points[i];
    const TPoint& b = points[(i + 1) % points.size()];
    // A closed path of lines: each leaves out its end, the next one's start.
    if (!(a == b)) DrawLine(a.X, a.Y, b.X, b.Y);
  }
}

void TCanvas::FillRect(const TRect& rc) {
  const int64_t l = std::min(rc.Left, rc.Right), r = std::max(rc.Left, rc.Right);
  const int64_t t = std::min(rc.Top, rc.Bottom), b = std::max(rc.Top, rc.Bottom);
  const uint32_t brush = ColorToPixel(FBrush.Color());
  for (int64_t y = std::max<int64_t>(t, 0); y < std::min<int64_t>(b, FSurface.Height); ++y)
    Span(l, r, y, brush);
}

void TCanvas::TextOut(int32_t x, int32_t y, const String& text) {
  const int32_t width = TextWidth(text);
  if (FBrush.Style() == TBrushStyle::bsSolid) {
    const int64_t h = TextHeight(text);
    const uint32_t brush = ColorToPixel(FBrush.Color());
    for (int64_t yy = std::max<int64_t>(y, 0); yy < std::min<int64_t>(y + h, FSurface.Height); ++yy)
      Span(x, int64_t{x} + width, yy, brush);
  }
  if (FSurface.Width > 0 && FSurface.Height > 0)
    detail::RenderText(FFont, text, x, y, FSurface, ColorToPixel(FFont.Color()));
  FPenPos = {static_cast<int32_t>(std::clamp<int64_t>(int64_t{x} + width, INT32_MIN, INT32_MAX)),
             y};
}

int32_t TCanvas::TextWidth(const String& text) const {
  return detail::FontTextWidth(FFont, text);
}

int32_t TCanvas::TextHeight(const String&) const {
  // Every text of a font has the height of the font's cell.
  return detail::FontTextMetrics(FFont).tmHeight;
}

TTextMetric TCanvas::TextMetrics() const {
  return detail::FontTextMetrics(FFont);
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& source) {
  const TPixelSurface& src = source.Canvas().Surface();
  detail::CopyScaled(FSurface, dest.Left, dest.Top, dest.Width(), dest.Height(), src, 0, 0,
                     src.Width, src.Height);
}

void TCanvas::Draw(int32_t x, int32_t y, const TBitmap& source) {
  const TPixelSurface& src = source.Canvas().Surface();
  detail::CopyScaled(FSurface, x, y, src.Width, src.Height, src, 0, 0, src.Width, src.Height);
}

namespace detail {

void FillSpan(const TPixelSurface& surface, int64_t x0, int64_t x1, int64_t y, uint32_t value) {
  if (y < 0 || y >= surface.Height) return;
  x0 = std::max<int64_t>(x0, 0);
  x1 = std::min<int64_t>(x1, surface.Width);
  if (x0 >= x1) return;
  uint32_t* row = surface.Pixels + y * surface.Stride;
  std::fill(row + x0, row + x1, value);
}

void CopyScaled(const TPixelSurface& dst, int64_t dx, int64_t dy, int64_t dw, int64_t dh,
                const TPixelSurface& src, int64_t sx, int64_t sy, int64_t sw, int64_t sh) {
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  const int64_t iFirst = std::max<int64_t>(0, -dx), iEnd = std::min<int64_t>(dw, dst.Width - dx);
  const int64_t jFirst = std::max<int64_t>(0, -dy), jEnd = std::min<int64_t>(dh, dst.Height - dy);
  for (int64_t j = jFirst; j < jEnd; ++j) {
    const int64_t srcY = sy + static_cast<int64_t>(__int128{j} * sh / dh);
    if (srcY < 0 || srcY >= src.Height) continue;
    const uint32_t* srcRow = src.Pixels + srcY * src.Stride;
    uint32_t* dstRow = dst.Pixels + (dy + j) * dst.Stride;
    for (int64_t i = iFirst; i < iEnd; ++i) {
      const int64_t srcX = sx + static_cast<int64_t>(__int128{i} * sw / dw);
      if (srcX >= 0 && srcX < src.Width) dstRow[dx + i] = srcRow[srcX];
    }
  }
}

}  // namespace detail
}  // namespace qiv
