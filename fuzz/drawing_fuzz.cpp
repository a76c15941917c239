// Drives the canvas with arbitrary figures and device-independent bitmaps.
// The first byte chooses: even runs a program of drawing commands (with any
// 32-bit coordinates, pen widths and styles, marks, frames, text and copied
// bitmaps), odd stretches the rest of the input as a device-independent
// bitmap (destination and source rectangles, an info header of 40 bytes or
// longer, then the bits). The canvas draws on a surface framed by guard
// pixels; a guard pixel that changes means drawing escaped its clipping.
// Whatever was drawn must then come back unchanged through GetDIB and a
// one-to-one StretchDIBits.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "qiv/platform/bitmap.h"
#include "qiv/platform/dib.h"
#include "qiv/qivbase/marks.h"

namespace {

constexpr int32_t kW = 32, kH = 24, kGuard = 16;
constexpr int32_t kStride = kW + 2 * kGuard;
constexpr uint32_t kGuardValue = 0x00ABCDEF;

class Reader {
 public:
  Reader(const uint8_t* p, size_t n) : FP(p), FN(n) {}
  bool Left(size_t n) const { return FAt + n <= FN; }
  uint8_t Byte() { return FAt < FN ? FP[FAt++] : 0; }
  int32_t Int() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t{Byte()} << (8 * i);
    // Small values most of the time, so that figures often meet the surface,
    // else any negative or large positive value.
    if (v & 0xC0000000u) return static_cast<int32_t>(v);
    return static_cast<int32_t>(v % 64) - 16;
  }

 private:
  const uint8_t* FP;
  size_t FN;
  size_t FAt = 0;
};

uint32_t Small(int32_t v, uint32_t n) {
  return static_cast<uint32_t>(v) % n;
}

void RunProgram(qiv::TCanvas& c, Reader& r) {
  qiv::TBitmap picture;
  picture.SetSize(3, 2);
  for (int steps = 0; steps < 200 && r.Left(1); ++steps) {
    const uint8_t op = r.Byte();
    const int32_t a = r.Int(), b = r.Int(), x = r.Int(), y = r.Int();
    switch (op % 17) {
      case 0:
        c.MoveTo(a, b);
        break;
      case 1:
        c.LineTo(a, b);
        break;
      case 2:
        c.Rectangle(a, b, x, y);
        break;
      case 3:
        c.Ellipse(a, b, x, y);
        break;
      case 4:
        c.Polygon({{a, b}, {x, y}, {b, x}, {y, a}});
        break;
      case 5:
        c.Pen().SetWidth(a % 9);
        break;
      case 6:
        c.Pen().SetStyle(static_cast<qiv::TPenStyle>(static_cast<uint32_t>(a) % 7));
        break;
      case 7:
        c.Brush().SetStyle(a & 1 ? qiv::TBrushStyle::bsClear : qiv::TBrushStyle::bsSolid);
        break;
      case 8:
        qiv::DrawMarkOnCanvas(c, static_cast<uint8_t>(a), b, x);
        break;
      case 9:
        qiv::DrawFrame(c, static_cast<qiv::TFrameStyle>(static_cast<uint32_t>(a) % 6), b, x, y, a,
                       qiv::clRed, qiv::clLime, qiv::clBlue, qiv::clYellow, qiv::clBlack);
        break;
      case 10:
        c.TextOut(a, b, std::u16string(1 + static_cast<uint32_t>(x) % 3, char16_t(y)));
        break;
      case 11:
        c.Font().SetSize(a % 40);
        break;
      case 12:
        c.FillRect({a, b, x, y});
        break;
      case 13:
        c.StretchDraw({a, b, x, y}, picture);
        break;
      case 14:
        c.Draw(a, b, picture);
        break;
      case 15:
        picture.SetSize(static_cast<int32_t>(Small(a, 6)), static_cast<int32_t>(Small(b, 5)));
        break;
      case 16:
        picture.Canvas().SetPixel(static_cast<int32_t>(Small(a, 6)),
                                  static_cast<int32_t>(Small(b, 5)), x & 0xFFFFFF);
        break;
    }
  }
}

void RunDib(qiv::TCanvas& c, const uint8_t* p, size_t n) {
  constexpr size_t kParams = 33;
  if (n < kParams) return;
  Reader r(p, kParams);
  const int32_t dx = r.Int(), dy = r.Int(), dw = r.Int(), dh = r.Int();
  const int32_t sx = r.Int(), sy = r.Int(), sw = r.Int(), sh = r.Int();
  // Info headers may be longer than the 40 bytes written here.
  const size_t infoSize = std::min<size_t>(n - kParams, 40 + r.Byte() % 32);
  p += kParams, n -= kParams;
  const qiv::TBytes info(p, p + infoSize), bits(p + infoSize, p + n);
  qiv::StretchDIBits(c, dx, dy, dw, dh, sx, sy, sw, sh, bits, info);
}

// The drawn surface taken through GetDIB and put back one to one must be
// unchanged; buffers one byte too short must be refused.
void CheckDibRoundTrip(const qiv::TCanvas& c) {
  const qiv::TPixelSurface& s = c.Surface();
  qiv::TBitmap shot;
  shot.SetSize(s.Width, s.Height);
  qiv::detail::CopyScaled(shot.Canvas().Surface(), 0, 0, s.Width, s.Height, s, 0, 0, s.Width,
                          s.Height);
  uint32_t infoSize = 0, imageSize = 0;
  qiv::GetDIBSizes(shot, infoSize, imageSize);
  qiv::TBytes info(infoSize - 1), bits(imageSize);
  if (qiv::GetDIB(shot, info, bits)) std::abort();
  info.resize(infoSize);
  bits.resize(imageSize - 1);
  if (qiv::GetDIB(shot, info, bits)) std::abort();
  bits.resize(imageSize);
  if (!qiv::GetDIB(shot, info, bits)) std::abort();
  qiv::TBitmap back;
  back.SetSize(s.Width, s.Height);
  if (qiv::StretchDIBits(back.Canvas(), 0, 0, s.Width, s.Height, 0, 0, s.Width, s.Height, bits,
                         info) != s.Height)
    std::abort();
  for (int32_t y = 0; y < s.Height; ++y)
    for (int32_t x = 0; x < s.Width; ++x)
      if (back.Canvas().Pixels(x, y) != c.Pixels(x, y)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<uint32_t> buffer(static_cast<size_t>(kStride) * (kH + 2 * kGuard), kGuardValue);
  qiv::TCanvas c;
  c.SetSurface({buffer.data() + kGuard * kStride + kGuard, kW, kH, kStride});
  if (data[0] % 2 == 0) {
    Reader r(data + 1, size - 1);
    RunProgram(c, r);
  } else {
    RunDib(c, data + 1, size - 1);
  }
  CheckDibRoundTrip(c);
  for (int32_t y = 0; y < kH + 2 * kGuard; ++y)
    for (int32_t x = 0; x < kStride; ++x) {
      const bool inside = y >= kGuard && y < kGuard + kH && x >= kGuard && x < kGuard + kW;
      if (!inside && buffer[static_cast<size_t>(y) * kStride + x] != kGuardValue) std::abort();
    }
  return 0;
}
