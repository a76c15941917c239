// Device-independent bitmaps.

#include "qiv/platform/dib.h"

#include <algorithm>
#include <cstring>

namespace qiv {
namespace {

constexpr uint32_t kInfoHeaderSize = 40;

// Writes the low byte first, so four bytes of 0x00RRGGBB come out as blue, green, red, 0.
void PutLE(uint8_t* p, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Reads little-endian bytes back into a value, the reverse of PutLE.
uint32_t GetLE(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t{p[i]} << (8 * i);
  return v;
}

}  // namespace

namespace detail {

TBytes DIBInfoHeader(const TPixelSurface& s) {
  TBytes h(kInfoHeaderSize, 0);
  PutLE(&h[0], kInfoHeaderSize, 4);
  PutLE(&h[4], static_cast<uint32_t>(s.Width), 4);
  PutLE(&h[8], static_cast<uint32_t>(s.Height), 4);  // positive: rows bottom to top
  PutLE(&h[12], 1, 2);                               // planes
  PutLE(&h[14], 32, 2);                              // bits per pixel
  PutLE(&h[16], BI_RGB, 4);
  // The image size field is the same width × height × 4 bytes that DIBBits produces and
  // GetDIBSizes reports.
  PutLE(&h[20], static_cast<uint32_t>(s.Width) * static_cast<uint32_t>(s.Height) * 4, 4);
  PutLE(&h[24], 3780, 4);  // 96 pixels per inch, in pixels per metre
  PutLE(&h[28], 3780, 4);
  return h;
}

TBytes DIBBits(const TPixelSurface& s) {
  // A pixel 0x00RRGGBB stored little-endian is the DIB's blue, green, red, 0.
  TBytes bits(static_cast<size_t>(s.Width) * static_cast<size_t>(s.Height) * 4);
  const size_t rowBytes = static_cast<size_t>(s.Width) * 4;
  for (int32_t y = 0; y < s.Height; ++y) {
    const uint32_t* row = s.Pixels + static_cast<ptrdiff_t>(y) * s.Stride;
    // Surface row y lands at file row Height - 1 - y, so a 3-row surface writes its row 0 last,
    // giving the bottom-up order a positive height declares.
    uint8_t* out = bits.data() + static_cast<size_t>(s.Height - 1 - y) * rowBytes;
    for (int32_t x = 0; x < s.Width; ++x) PutLE(out + 4 * x, row[x], 4);
  }
  return bits;
}

}  // namespace detail

void GetDIBSizes(const TBitmap& bitmap, uint32_t& infoHeaderSize, uint32_t& imageSize) {
  infoHeaderSize = kInfoHeaderSize;
  imageSize = static_cast<uint32_t>(bitmap.Width()) * static_cast<uint32_t>(bitmap.Height()) * 4;
}

bool GetDIB(const TBitmap& bitmap, TBytes& bitmapInfo, TBytes& bits) {
  uint32_t infoSize = 0, imageSize = 0;
  GetDIBSizes(bitmap, infoSize, imageSize);
  // Checking both sizes before copying is what leaves the caller's buffers untouched on failure.
  if (bitmapInfo.size() < infoSize || bits.size() < imageSize) return false;
  const TPixelSurface& s = bitmap.Canvas().Surface();
  const TBytes h = detail::DIBInfoHeader(s);
  const TBytes b = detail::DIBBits(s);
  std::copy(h.begin(), h.end(), bitmapInfo.begin());
  std::copy(b.begin(), b.end(), bits.begin());
  return true;
}

int32_t StretchDIBits(TCanvas& dest, int32_t destX, int32_t destY, int32_t destWidth,
                      int32_t destHeight, int32_t srcX, int32_t srcY, int32_t srcWidth,
                      int32_t srcHeight, const TBytes& bits, const TBytes& bitmapInfo) {
  if (bitmapInfo.size() < kInfoHeaderSize) return 0;
  const uint8_t* h = bitmapInfo.data();
  const uint32_t headerSize = GetLE(h, 4);
  const auto width = static_cast<int32_t>(GetLE(h + 4, 4));
  const auto height = static_cast<int32_t>(GetLE(h + 8, 4));
  const uint32_t bitCount = GetLE(h + 14, 2);
  const uint32_t compression = GetLE(h + 16, 4);
  // Any header this function cannot read yields 0. A height of INT32_MIN is refused because its
  // row count would not fit the int32 height of the source surface.
  if (headerSize < kInfoHeaderSize || headerSize > bitmapInfo.size() || width <= 0 || height == 0 ||
      height == INT32_MIN || (bitCount != 24 && bitCount != 32) || compression != BI_RGB)
    return 0;
  const int64_t rows = height < 0 ? -int64_t{height} : height;
  // Each row is padded up to a multiple of 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 × 4 =
  // 12 bytes, of which 9 hold pixels.
  const int64_t stride = (int64_t{width} * bitCount + 31) / 32 * 4;
  if (stride * rows > static_cast<int64_t>(bits.size())) return 0;
  // Caps the decoded pixel count at 2^28 before allocating the buffer.
  if (int64_t{width} * rows > (int64_t{1} << 28)) return 0;

  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(rows));
  const int64_t bytesPerPixel = bitCount / 8;
  for (int64_t y = 0; y < rows; ++y) {
    // With a negative height the file is already top-down, so row y is read directly.
    const int64_t fileRow = height < 0 ? y : rows - 1 - y;
    const uint8_t* in = bits.data() + fileRow * stride;
    uint32_t* out = pixels.data() + y * width;
    // Only three bytes are read, so a 32-bit pixel's fourth byte is dropped and each pixel becomes
    // 0x00RRGGBB.
    for (int64_t x = 0; x < width; ++x) out[x] = GetLE(in + x * bytesPerPixel, 3);
  }
  // Rows are packed with no padding, so the stride equals the width.
  const TPixelSurface src{pixels.data(), width, static_cast<int32_t>(rows), width};
  detail::CopyScaled(dest.Surface(), destX, destY, destWidth, destHeight, src, srcX, srcY, srcWidth,
                     srcHeight);
  return static_cast<int32_t>(rows);
}

}  // namespace qiv
