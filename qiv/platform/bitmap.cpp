// The off-screen picture.

#include "qiv/platform/bitmap.h"

#include <algorithm>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/image_files.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {
// 2^28 pixels are 1 GiB; larger pictures are almost surely a wrong size.
constexpr int64_t kMaxPixels = int64_t{1} << 28;
}  // namespace

TBitmap::TBitmap() = default;

void TBitmap::SetWidth(int32_t v) {
  SetSize(v, FHeight);
}

void TBitmap::SetHeight(int32_t v) {
  SetSize(FWidth, v);
}

// The size is clamped before the no-change check and the limit check, so both see the final size.
// The new buffer starts white, and the overlap keepW x keepH is copied row by row because the row
// stride changes with the width. Example: 3 x 2 to 4 x 2 copies 3 pixels per row and leaves column
// 3 white.
void TBitmap::SetSize(int32_t width, int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == FWidth && height == FHeight) return;
  // The product is taken in 64 bits before anything is allocated or changed, so a refused size
  // leaves the bitmap as it was.
  if (int64_t{width} * height > kMaxPixels)
    throw Exception(u"Bitmap of " + U(std::to_string(width)) + u" x " + U(std::to_string(height)) +
                    u" pixels is too large");
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height),
                               0x00FFFFFF);
  const int32_t keepW = std::min(width, FWidth), keepH = std::min(height, FHeight);
  for (int32_t y = 0; y < keepH; ++y)
    std::copy_n(FPixels.begin() + static_cast<ptrdiff_t>(y) * FWidth, keepW,
                pixels.begin() + static_cast<ptrdiff_t>(y) * width);
  FPixels.swap(pixels);
  FWidth = width;
  FHeight = height;
  // The canvas holds a raw pointer into FPixels, so it must be re-pointed after every swap; the
  // stride equals the width.
  FCanvas.SetSurface({FPixels.data(), FWidth, FHeight, FWidth});
}

uintptr_t TBitmap::Handle() const {
  // The buffer's address is the identifier, so it changes whenever SetSize reallocates.
  return FPixels.empty() ? 0 : reinterpret_cast<uintptr_t>(FPixels.data());
}

void TBitmap::SaveToFile(const String& fileName) const {
  const TPixelSurface& s = FCanvas.Surface();
  WriteFileBytes(fileName, HasExtension(fileName, u".png") ? EncodePNG(s) : EncodeBMP(s));
}

void TBitmap::SaveToStream(TStream& stream) const {
  const TBytes bytes = EncodeBMP(FCanvas.Surface());
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void TBitmap::Assign(TPersistent* Source) {
  if (auto* b = dynamic_cast<TBitmap*>(Source)) {
    if (b == this) return;
    FPixels = b->FPixels;
    FWidth = b->FWidth;
    FHeight = b->FHeight;
    // The canvas is pointed at this bitmap's own copy of the pixels first; only pen, brush and
    // font come from the source canvas.
    FCanvas.SetSurface({FPixels.data(), FWidth, FHeight, FWidth});
    FCanvas.Assign(&b->FCanvas);
    return;
  }
  TPersistent::Assign(Source);
}

}  // namespace qiv
