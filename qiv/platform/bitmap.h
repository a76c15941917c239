// qiv/platform/bitmap.h
//
// An off-screen picture of 32-bit pixels with its own canvas, saved as a BMP
// or PNG file.
#pragma once

#include <cstdint>
#include <vector>

#include "qiv/platform/canvas.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/object.h"
#include "qiv/platform/streams.h"
#include "qiv/platform/types.h"

namespace qiv {

// A picture in memory with a canvas that draws on it; saved as PNG or BMP.
class TBitmap : public TPersistent {
 public:
  // An empty (0 x 0) bitmap.
  TBitmap();
  String ClassName() const override { return u"TBitmap"; }

  // The size in pixels.
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  // Resizing keeps the pixels that stay inside and makes new ones white;
  // negative sizes count as 0. Raises Exception when the picture would
  // exceed 2^28 pixels.
  void SetWidth(int32_t v);
  void SetHeight(int32_t v);
  void SetSize(int32_t width, int32_t height);

  // The canvas that draws on the pixels.
  TCanvas& Canvas() { return FCanvas; }
  const TCanvas& Canvas() const { return FCanvas; }
  // The native handle: an identifier of the picture, 0 while it is empty.
  uintptr_t Handle() const;
  // The native palette: none, true-color pictures need no palette.
  uintptr_t Palette() const { return 0; }

  // Writes a PNG file when the name ends in ".png" (any case), otherwise a
  // 32-bit BMP file. Raises EFOpenError when the file cannot be created and
  // EWriteError when it cannot be written in full.
  void SaveToFile(const String& fileName) const;
  template <FileSystemPath P>
  void SaveToFile(const P& fileName) const {
    SaveToFile(PathToString(fileName));
  }
  // Writes the BMP form to the stream.
  void SaveToStream(TStream& stream) const;

  // Copies size, pixels, pen, brush and font from another TBitmap.
  void Assign(TPersistent* Source) override;

 private:
  std::vector<uint32_t> FPixels;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  TCanvas FCanvas;
};

}  // namespace qiv
