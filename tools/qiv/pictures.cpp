// Pictures made by the tool's drawing subcommands.

#include "tools/qiv/pictures.h"

#include <charconv>

#include "qiv/platform/file_names.h"
#include "qiv/platform/file_utils.h"
#include "qiv/platform/image_files.h"
#include "qiv/platform/text.h"
#include "tools/qiv/command.h"

namespace qiv::tool {

// "-" is always written as PNG; only a file name ending in ".bmp" gets BMP.
bool WritePicture(const TBitmap& bitmap, const std::string& fileName, std::string& error) {
  const TPixelSurface& s = bitmap.Canvas().Surface();
  const TBytes bytes = fileName != "-" && HasExtension(Utf8ToString(fileName), u".bmp")
                           ? EncodeBMP(s)
                           : EncodePNG(s);
  return WriteAllBytes(fileName, std::string(bytes.begin(), bytes.end()), error);
}

bool CheckPictureName(const std::string& fileName, bool pdf, std::string& error) {
  if (fileName == "-") return true;
  // The extension is lower-cased, so ".PNG" is accepted, and a name without an extension passes
  // too.
  const String ext = LowerCase(ExtractFileExt(FileNameToString(fileName)));
  if (ext.empty() || ext == u".png" || ext == u".bmp" || (pdf && ext == u".pdf")) return true;
  error = fileName + ": cannot write " + StringToUtf8(ext) + " pictures (the name must end in " +
          (pdf ? ".png, .bmp or .pdf)" : ".png or .bmp)");
  return false;
}

void DrawMagnified(TCanvas& canvas, int32_t x, int32_t y, const TBitmap& source, int32_t scale,
                   TColor gapColor) {
  // With scale 5, for instance, each block covers 4 x 4 pixels and leaves one column and one row
  // of gap.
  const int32_t gap = scale >= 4 ? 1 : 0;
  const TColor brush = canvas.Brush().Color();
  // The whole area is filled with gapColor first, so the gaps are what the blocks leave uncovered;
  // the caller's brush color is restored at the end.
  canvas.Brush().SetColor(gapColor);
  canvas.FillRect({x, y, x + source.Width() * scale, y + source.Height() * scale});
  for (int32_t sy = 0; sy < source.Height(); ++sy)
    for (int32_t sx = 0; sx < source.Width(); ++sx) {
      canvas.Brush().SetColor(source.Canvas().Pixels(sx, sy));
      const int32_t left = x + sx * scale, top = y + sy * scale;
      canvas.FillRect({left, top, left + scale - gap, top + scale - gap});
    }
  canvas.Brush().SetColor(brush);
}

void DrawColorStrip(TCanvas& canvas, const TRect& rect, const std::vector<TColor>& colors) {
  if (colors.empty()) return;
  const TColor brush = canvas.Brush().Color();
  const int64_t n = static_cast<int64_t>(colors.size());
  for (int64_t i = 0; i < n; ++i) {
    // Edges are computed from the rect width in 64 bits, and the right edge of one cell is the
    // left edge of the next; with width 10 and 3 colors the cells are 0-3, 3-6 and 6-10.
    const auto left = static_cast<int32_t>(rect.Left + rect.Width() * i / n);
    const auto right = static_cast<int32_t>(rect.Left + rect.Width() * (i + 1) / n);
    canvas.Brush().SetColor(colors[static_cast<size_t>(i)]);
    canvas.FillRect({left, rect.Top, right, rect.Bottom});
  }
  canvas.Brush().SetColor(brush);
}

bool ParseHexColor(const std::string& text, TColor& color) {
  const std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
  // Exactly six hex digits after an optional '#'; the end check rejects trailing characters that
  // from_chars leaves unread.
  if (hex.size() != 6) return false;
  uint32_t rgb = 0;
  const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), rgb, 16);
  if (ec != std::errc() || end != hex.data() + hex.size()) return false;
  // The library's colors keep red in the low byte.
  color = static_cast<TColor>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
  return true;
}

}  // namespace qiv::tool
