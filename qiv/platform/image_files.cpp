// BMP and PNG encoding of pixel surfaces.

#include "qiv/platform/image_files.h"

#include <png.h>

#include <csetjmp>

#include "qiv/platform/dib.h"
#include "qiv/platform/exceptions.h"
#include "qiv/platform/streams.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

// Appends the low `bytes` bytes of v, least significant first: 0x00012345 with 4 gives 45 23 01
// 00.
void PutLE(TBytes& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// libpng's write callback: the io pointer is the TBytes given to png_set_write_fn, and each chunk
// is appended in order.
void AppendPngData(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<TBytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

// libpng reports failures by a long jump back here; this function keeps
// nothing on its own frame that would need destroying.
bool WritePngRows(png_structp png, png_infop info, const uint8_t* rgb, uint32_t w, uint32_t h,
                  int32_t pixelsPerInch, TBytes* out) {
  // A later libpng error jumps back here with a nonzero value, so the function returns false.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, AppendPngData, nullptr);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (pixelsPerInch > 0) {
    // Converts to pixels per metre, rounded to nearest, in 64 bits: 300 ppi gives (3000000 + 127)
    // / 254 = 11811.
    const auto perMetre = static_cast<png_uint_32>((pixelsPerInch * 10000LL + 127) / 254);
    png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
  }
  png_write_info(png, info);
  // Rows are packed with no padding, so row y starts y * w * 3 bytes in.
  for (uint32_t y = 0; y < h; ++y) png_write_row(png, rgb + size_t{y} * w * 3);
  png_write_end(png, info);
  return true;
}

}  // namespace

TBytes EncodeBMP(const TPixelSurface& surface) {
  const TBytes info = detail::DIBInfoHeader(surface);
  const TBytes bits = detail::DIBBits(surface);
  TBytes out;
  out.reserve(14 + info.size() + bits.size());
  out.push_back('B');
  out.push_back('M');
  // The 14-byte file header: 'BM', the whole file's size, four zero bytes, then the offset of the
  // pixels; with a 40-byte info header and 100 bytes of bits that is size 154, offset 54.
  PutLE(out, static_cast<uint32_t>(14 + info.size() + bits.size()), 4);
  PutLE(out, 0, 4);
  PutLE(out, static_cast<uint32_t>(14 + info.size()), 4);
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), bits.begin(), bits.end());
  return out;
}

TBytes EncodePNG(const TPixelSurface& surface, int32_t pixelsPerInch) {
  // Zero or negative sizes are refused before libpng sees them.
  if (surface.Width <= 0 || surface.Height <= 0)
    throw Exception(u"An empty picture cannot be written as PNG");
  const auto w = static_cast<uint32_t>(surface.Width), h = static_cast<uint32_t>(surface.Height);
  std::vector<uint8_t> rgb(size_t{w} * h * 3);
  for (uint32_t y = 0; y < h; ++y) {
    // Stride counts uint32_t pixels, not bytes.
    const uint32_t* row = surface.Pixels + size_t{y} * static_cast<size_t>(surface.Stride);
    uint8_t* out = rgb.data() + size_t{y} * w * 3;
    for (uint32_t x = 0; x < w; ++x) {
      // A 0x00RRGGBB pixel becomes R, G, B bytes; the top byte is dropped.
      out[3 * x] = static_cast<uint8_t>(row[x] >> 16);
      out[3 * x + 1] = static_cast<uint8_t>(row[x] >> 8);
      out[3 * x + 2] = static_cast<uint8_t>(row[x]);
    }
  }
  TBytes bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // When info could not be created, WritePngRows is never called and ok is false.
  const bool ok = info && WritePngRows(png, info, rgb.data(), w, h, pixelsPerInch, &bytes);
  // Both structs are freed before ok is checked, so a failed encode does not keep them.
  png_destroy_write_struct(&png, info ? &info : nullptr);
  if (!ok) throw Exception(u"The PNG encoder failed");
  return bytes;
}

void WriteFileBytes(const String& fileName, const TBytes& bytes) {
  TFileStream f(fileName, fmCreate);
  f.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

bool HasExtension(const String& fileName, const String& ext) {
  // The length test comes first so that the substr start cannot wrap; "a.PNG" against ".png"
  // compares ".PNG" and matches.
  return fileName.size() >= ext.size() &&
         SameText(fileName.substr(fileName.size() - ext.size()), ext);
}

}  // namespace qiv
