// qiv/platform/dib.h
//
// Device-independent bitmaps: a bitmap's pixels as an info header (the
// 40-byte BITMAPINFOHEADER layout) and bits (32 bits per pixel, blue green
// red unused, rows bottom to top), and stretching such bits onto a canvas.
#pragma once

#include <cstdint>

#include "qiv/platform/bitmap.h"
#include "qiv/platform/canvas.h"
#include "qiv/platform/types.h"

namespace qiv {

// The compression code of uncompressed bitmap bits.
inline constexpr uint32_t BI_RGB = 0;

// The sizes of the bitmap's info header and of its bits in bytes.
void GetDIBSizes(const TBitmap& bitmap, uint32_t& infoHeaderSize, uint32_t& imageSize);
// Fills the info header and bits of the bitmap; false (nothing written) when
// either buffer is smaller than GetDIBSizes reports.
bool GetDIB(const TBitmap& bitmap, TBytes& bitmapInfo, TBytes& bits);

// Copies the source rectangle of the device-independent bitmap (srcY counted
// from the picture's top) onto the destination rectangle of the canvas,
// repeating or leaving out pixels. Reads 24- and 32-bit uncompressed bits,
// bottom-up or top-down (negative height). Returns the number of source
// rows, or 0 when the header is not one it reads or the bits are too short.
int32_t StretchDIBits(TCanvas& dest, int32_t destX, int32_t destY, int32_t destWidth,
                      int32_t destHeight, int32_t srcX, int32_t srcY, int32_t srcWidth,
                      int32_t srcHeight, const TBytes& bits, const TBytes& bitmapInfo);

namespace detail {
// The info header and bits of a surface, as GetDIB gives them.
TBytes DIBInfoHeader(const TPixelSurface& surface);
TBytes DIBBits(const TPixelSurface& surface);
}  // namespace detail

}  // namespace qiv
