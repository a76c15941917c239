// Drives the canvas with arbitrary figures and device-independent bitmaps.
// The first byte chooses: even runs a program of drawing commands (with any
// 32-bit coordinates, pen widths and styles, marks, frames and text), odd
// stretches the rest of the input as a device-independent bitmap (a 40-byte
// header, then the bits). The canvas draws on a surface framed by guard
// pixels; a guard pixel that changes means drawing escaped its clipping.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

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
    // Small values most of the time, so that figures often meet the surface.
    return (v & 0x80000000u) ? static_cast<int32_t>(v) : static_cast<int32_t>(v % 64) - 16;
  }

 private:
  const uint8_t* FP;
  size_t FN;
  size_t FAt = 0;
};

void RunProgram(qiv::TCanvas& c, Reader& r) {
  for (int steps = 0; steps < 200 && r.Left(1); ++steps) {
    const uint8_t op = r.Byte();
    const int32_t a = r.Int(), b = r.Int(), x = r.Int(), y = r.Int();
    switch (op % 14) {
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
      case 13: {
        qiv::TBitmap small;
        small.SetSize(3, 2);
        c.StretchDraw({a, b, x, y}, small);
        break;
      }
    }
  }
}

void RunDib(qiv::TCanvas& c, const uint8_t* p, size_t n) {
  if (n < 16) return;
  Reader r(p, 16);
  const int32_t dx = r.Int(), dy = r.Int(), dw = r.Int() % 80, dh = r.Int() % 80;
  p += 16, n -= 16;
  const size_t infoSize = n < 40 ? n : 40;
  const qiv::TBytes info(p, p + infoSize), bits(p + infoSize, p + n);
  qiv::StretchDIBits(c, dx, dy, dw, dh, 0, 0, dw, dh, bits, info);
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
  for (int32_t y = 0; y < kH + 2 * kGuard; ++y)
    for (int32_t x = 0; x < kStride; ++x) {
      const bool inside = y >= kGuard && y < kGuard + kH && x >= kGuard && x < kGuard + kW;
      if (!inside && buffer[static_cast<size_t>(y) * kStride + x] != kGuardValue) std::abort();
    }
  return 0;
}
