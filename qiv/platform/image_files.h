// qiv/platform/image_files.h
//
// The file forms of a pixel surface: BMP (32 bits per pixel, no compression)
// and PNG (8-bit RGB, through libpng).
#pragma once

#include <cstdint>

#include "qiv/platform/canvas.h"
#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/types.h"

namespace qiv {

// The BMP file's bytes.
TBytes EncodeBMP(const TPixelSurface& surface);
// The PNG file's bytes; a positive pixelsPerInch is recorded as the
// picture's physical resolution. Raises Exception when libpng fails.
TBytes EncodePNG(const TPixelSurface& surface, int32_t pixelsPerInch = 0);

// Writes bytes to a new file; raises EFOpenError when it cannot be created,
// EWriteError when it cannot be written in full.
void WriteFileBytes(const String& fileName, const TBytes& bytes);

// Whether the name ends in the extension, compared without regard to case
// (ext with its dot, e.g. u".png").
bool HasExtension(const String& fileName, const String& ext);

// std::filesystem::path forms of the routines above that take file names:
// the name goes through PathToString, so every byte reaches the disk as given.
template <FileSystemPath P>
void WriteFileBytes(const P& fileName, const TBytes& bytes) {
  WriteFileBytes(PathToString(fileName), bytes);
}

}  // namespace qiv
