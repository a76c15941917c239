/*
 * Exercises the bitmap through its canvas: resizing and the size limit, copying with Assign, the
 * BMP and PNG files it writes (checked byte by byte and read back with libpng), and the DIB
 * helpers. It also covers StretchDIBits on a scaled copy and its refusal of malformed headers.
 * Corners gives each test the same 3 x 2 picture with known corner colors, so the expected bytes
 * can be worked out by hand.
 */
#include "qiv/platform/bitmap.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <iterator>

#include "qiv/platform/canvas_test_util.h"
#include "qiv/platform/dib.h"
#include "qiv/platform/exceptions.h"
#include "qiv/platform/platform_test_util.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

using testutil::Blank;
using testutil::Picture;

TBytes ReadFile(const String& name) {
  std::ifstream in(StringToUtf8(name), std::ios::binary);
  return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads a little-endian 32-bit value at the offset; the last byte is widened to uint32_t before
// its 24-bit shift.
uint32_t LE32(const TBytes& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24;
}

// A 3 x 2 picture with four distinct corners.
void Corners(TBitmap& b) {
  Blank(b, 3, 2);
  b.Canvas().SetPixel(0, 0, clRed);
  b.Canvas().SetPixel(2, 0, clLime);
  b.Canvas().SetPixel(0, 1, clBlue);
  b.Canvas().SetPixel(2, 1, 0x102030);
}

TEST(Bitmap, ResizingKeepsPixelsAndRefusesHugeSizes) {
  TBitmap b;
  EXPECT_EQ(b.Handle(), 0u);
  Corners(b);
  b.SetWidth(4);
  EXPECT_EQ(b.Canvas().Pixels(2, 1), 0x102030);
  EXPECT_EQ(b.Canvas().Pixels(3, 1), clWhite);  // new pixels are white
  // A negative height clamps to 0, so the surface is empty and every Pixels read returns -1.
  b.SetHeight(-5);
  EXPECT_EQ(b.Height(), 0);
  EXPECT_EQ(b.Canvas().Pixels(0, 0), -1);
  // 10^10 pixels exceed the 2^28 limit.
  EXPECT_THROW(b.SetSize(100000, 100000), Exception);
  EXPECT_EQ(b.Width(), 4);  // unchanged after the refusal

  TBitmap copy;
  // Corners restores a 3 x 2 picture before it is copied.
  Corners(b);
  copy.Assign(&b);
  EXPECT_EQ(Picture(copy.Canvas(), 0, 0, 3, 2, {{clRed, 'r'}, {clLime, 'g'}, {clBlue, 'b'}}),
            "r.g\nb.?\n");
}

TEST(Bitmap, SavesBmpWithRowsBottomUp) {
  testutil::TempDir dir;
  TBitmap b;
  Corners(b);
  b.SaveToFile(dir.File(u"c.bmp"));
  const TBytes f = ReadFile(dir.File(u"c.bmp"));
  // A 14-byte file header, a 40-byte info header, then 3 x 2 pixels of 4 bytes each; 32-bit rows
  // need no padding.
  ASSERT_EQ(f.size(), 14u + 40u + 3 * 2 * 4);
  EXPECT_EQ(f[0], 'B');
  EXPECT_EQ(LE32(f, 2), f.size());
  EXPECT_EQ(LE32(f, 10), 54u);             // where the bits start
  EXPECT_EQ(LE32(f, 18), 3u);              // width
  EXPECT_EQ(LE32(f, 22), 2u);              // height, positive: bottom row first
  EXPECT_EQ(f[28], 32);                    // bits per pixel
  // Offset 54 is the first pixel of the bottom row, because rows are stored bottom-up.
  EXPECT_EQ(LE32(f, 54), 0x0000FFu);       // (0, 1) blue, stored blue green red
  // 54 + 12 skips one stored row (3 pixels x 4 bytes), so it reaches the top row's first pixel.
  EXPECT_EQ(LE32(f, 54 + 12), 0xFF0000u);  // (0, 0) red
  // 54 + 8 is the third pixel of the bottom row.
  EXPECT_EQ(LE32(f, 54 + 8), 0x302010u);   // (2, 1)
}

TEST(Bitmap, SavesPngThatReadsBack) {
  testutil::TempDir dir;
  TBitmap b;
  Corners(b);
  b.SaveToFile(dir.File(u"c.PNG"));  // the extension decides, in any case
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&img, StringToUtf8(dir.File(u"c.PNG")).c_str()));
  img.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(img));
  ASSERT_TRUE(png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr));
  ASSERT_EQ(img.width, 3u);
  ASSERT_EQ(img.height, 2u);
  // PNG rows run top to bottom in R G B order. The color 0x102030 keeps red in its low byte, so it
  // reads back as 0x30, 0x20, 0x10.
  const std::vector<uint8_t> expected = {255, 0, 0,   255, 255, 255, 0,    255,  0,
                                         0,   0, 255, 255, 255, 255, 0x30, 0x20, 0x10};
  EXPECT_EQ(rgb, expected);

  TBitmap empty;
  // An empty picture cannot be saved, and a missing directory fails when the file is created.
  EXPECT_THROW(empty.SaveToFile(dir.File(u"e.png")), Exception);
  EXPECT_THROW(b.SaveToFile(dir.File(u"no/such/dir/c.png")), EFOpenError);
}

TEST(Dib, RoundTripStretchedAndBadHeaders) {
  TBitmap b;
  Corners(b);
  uint32_t infoSize = 0, imageSize = 0;
  // The sizes are the 40-byte info header and 3 x 2 x 4 = 24 bytes of bits.
  GetDIBSizes(b, infoSize, imageSize);
  EXPECT_EQ(infoSize, 40u);
  EXPECT_EQ(imageSize, 24u);
  TBytes info(infoSize - 1), bits(imageSize);
  // A header buffer one byte short of infoSize is refused.
  EXPECT_FALSE(GetDIB(b, info, bits));
  info.resize(infoSize);
  ASSERT_TRUE(GetDIB(b, info, bits));

  TBitmap dest;
  Blank(dest, 7, 4);
  // The 3 x 2 source lands on a 6 x 4 area at x = 1, so each pixel is doubled both ways and column
  // 0 stays as it was; the returned 2 equals the source height.
  EXPECT_EQ(StretchDIBits(dest.Canvas(), 1, 0, 6, 4, 0, 0, 3, 2, bits, info), 2);
  EXPECT_EQ(Picture(dest.Canvas(), 0, 0, 7, 4, {{clRed, 'r'}, {clLime, 'g'}, {clBlue, 'b'}}),
            ".rr..gg\n"
            ".rr..gg\n"
            ".bb..??\n"
            ".bb..??\n");

  struct Bad {
    const char* what;
    size_t at;
    uint32_t value;
  };
  // "too tall" claims 3 rows while the bits hold only 2; "huge width" claims 2^30 columns.
  const Bad bads[] = {{"header size", 0, 12},     {"zero width", 4, 0},  {"zero height", 8, 0},
                      {"8 bits", 14, 8},          {"compressed", 16, 1}, {"too tall", 8, 3},
                      {"huge width", 4, 1u << 30}};
  for (const Bad& bad : bads) {
    TBytes h = info;
    // Each value is written little-endian over its header field; the field at offset 14, bits per
    // pixel, is two bytes wide and the others are four.
    for (int i = 0; i < (bad.at == 14 ? 2 : 4); ++i)
      h[bad.at + static_cast<size_t>(i)] = static_cast<uint8_t>(bad.value >> (8 * i));
    EXPECT_EQ(StretchDIBits(dest.Canvas(), 0, 0, 3, 2, 0, 0, 3, 2, bits, h), 0) << bad.what;
  }
  // A 39-byte header, shorter than the 40-byte info header, draws nothing.
  EXPECT_EQ(StretchDIBits(dest.Canvas(), 0, 0, 3, 2, 0, 0, 3, 2, bits, TBytes(39)), 0);
}

}  // namespace
}  // namespace qiv
