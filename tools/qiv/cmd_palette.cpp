// qiv palette: builds a palette from one of the library's key-color tables
// and writes it in the color array's text file form, which
// TColorArray::LoadFromFile reads back.
//
// The work is split in three steps (options, the color array, its output) so
// that further outputs of the same array only add an option and a writer.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "qiv/platform/file_utils.h"
#include "qiv/platform/text.h"
#include "qiv/platform/text_file.h"
#include "qiv/qivcolors/color_array.h"
#include "qiv/qivcolors/palette_tables.h"
#include "tools/qiv/command.h"
#include "tools/qiv/pictures.h"

namespace {

using qiv::TColor;

struct NamedPalette {
  const char* name;
  std::vector<TColor> keys;
};

const std::vector<NamedPalette>& Palettes() {
  auto keys = [](const auto& table) { return std::vector<TColor>(table.begin(), table.end()); };
  static const std::vector<NamedPalette> palettes = {
      {"rainbow", keys(qiv::ColorArray_Rainbow)},
      {"geo1", keys(qiv::ColorArray_Geo1)},
      {"geo2", keys(qiv::ColorArray_Geo2)},
      {"geo3", keys(qiv::ColorArray_Geo3)},
      {"circle", keys(qiv::ColorArray_Circle)},
      {"morgenstemning", keys(qiv::ColorArray_MorgenStemning)},
      {"contrast", keys(qiv::ColorArray_Contrast)},
  };
  return palettes;
}

std::string PaletteNames() {
  std::string names;
  for (const NamedPalette& p : Palettes())
    names += (names.empty() ? "" : ", ") + std::string(p.name);
  return names;
}

// Sizes beyond this are almost certainly a typing error (a million lines).
constexpr int32_t kMaxSize = 1000000;

struct PaletteOptions {
  const NamedPalette* palette = nullptr;
  int32_t size = 1000;
  int32_t levels = 0;
  bool invert = false;
  bool mirror = false;
  std::string output = "-";
  bool outputGiven = false;
  std::string png;  // a picture of the palette as a strip, when given
};

// A whole decimal number in lo..hi, nothing else.
bool ParseCount(const std::string& text, int32_t lo, int32_t hi, int32_t& value) {
  int32_t v = 0;
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, v);
  if (text.empty() || r.ec != std::errc() || r.ptr != end || v < lo || v > hi) return false;
  value = v;
  return true;
}

// Fills o from the arguments; returns -1 to go on, otherwise the exit status.
int ParseOptions(const qiv::tool::Args& args, PaletteOptions& o) {
  std::vector<std::string> operands;
  qiv::tool::ArgWalker w(args);
  while (w.Next()) {
    const std::string& a = w.Current();
    if (!w.IsOption()) {
      operands.push_back(a);
    } else if (a == "--invert") {
      o.invert = true;
    } else if (a == "--mirror") {
      o.mirror = true;
    } else if (a == "--size" || a == "--levels" || a == "-o" || a == "--png") {
      std::string v;
      if (!w.TakeValue(v)) return qiv::tool::UsageError("palette", a + " needs a value");
      if (a == "-o") {
        o.output = v;
        o.outputGiven = true;
      } else if (a == "--png") {
        o.png = v;
      } else if (a == "--size" && !ParseCount(v, 1, kMaxSize, o.size)) {
        return qiv::tool::UsageError("palette", "bad --size '" + v +
                                                    "': expected a whole number from 1 to " +
                                                    std::to_string(kMaxSize));
      } else if (a == "--levels" && !ParseCount(v, 0, kMaxSize, o.levels)) {
        return qiv::tool::UsageError(
            "palette", "bad --levels '" + v + "': expected a whole number from 0 (smooth) to " +
                           std::to_string(kMaxSize));
      }
    } else {
      return qiv::tool::UsageError("palette", "unknown option '" + a + "'");
    }
  }
  std::string error;
  if (!o.png.empty() && !qiv::tool::CheckPictureName(o.png, false, error))
    return qiv::tool::UsageError("palette", error);
  if (operands.size() != 1) return qiv::tool::UsageError("palette", "expected one palette NAME");
  const std::string name = qiv::StringToUtf8(qiv::LowerCase(qiv::Utf8ToString(operands[0])));
  for (const NamedPalette& p : Palettes())
    if (name == p.name) o.palette = &p;
  if (!o.palette)
    return qiv::tool::UsageError(
        "palette", "unknown palette '" + operands[0] + "': expected one of " + PaletteNames());
  return -1;
}

std::unique_ptr<qiv::TColorArray> BuildPalette(const PaletteOptions& o) {
  auto colors = std::make_unique<qiv::TColorArray>(nullptr);
  colors->Resize(o.size);
  colors->FillByInterpolation(o.levels, o.palette->keys);
  if (o.mirror) colors->MirrorColors();
  if (o.invert) colors->InvertColors();
  return colors;
}

// The color file form of the array, made by the library's own writer (which
// writes to a text file) in a scratch folder. False with the reason in error.
bool RenderColorFile(const qiv::TColorArray& colors, std::string& bytes, std::string& error) {
  std::string dir;
  try {
    dir = qiv::StringToUtf8(qiv::CreateTempDirectory(u"qiv_palette_"));
    const std::string scratch = dir + "/palette.col";
    qiv::TTextFile f(qiv::Utf8ToString(scratch));
    f.Rewrite();
    colors.WriteToOpenTextFile(f, 1, colors.Size());
    f.Flush();
    f.Close();
    const bool read = qiv::tool::ReadAllBytes(scratch, bytes, error);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return read;
  } catch (const std::exception& e) {
    error = std::string("scratch file: ") + e.what();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    return false;
  }
}

// Draws the palette as a strip, one cell per color; beyond 2048 colors the
// strip shows 2048 of them, evenly spread.
bool WriteStrip(const qiv::TColorArray& colors, const std::string& fileName, std::string& error) {
  constexpr int32_t kMaxCells = 2048, kHeight = 48;
  const int32_t n = colors.Size();
  const int32_t cells = std::min(n, kMaxCells);
  std::vector<qiv::TColor> shown(static_cast<size_t>(cells));
  for (int32_t i = 0; i < cells; ++i)
    shown[i] = colors.GetColorElem(1 + static_cast<int32_t>(int64_t{i} * n / cells));
  const int32_t cellWidth = std::max(1, 512 / cells);
  qiv::TBitmap bitmap;
  bitmap.SetWidth(cells * cellWidth);
  bitmap.SetHeight(kHeight);
  qiv::tool::DrawColorStrip(bitmap.Canvas(), qiv::TRect{0, 0, cells * cellWidth, kHeight}, shown);
  return qiv::tool::WritePicture(bitmap, fileName, error);
}

int RunPalette(const qiv::tool::Args& args) {
  PaletteOptions o;
  if (const int status = ParseOptions(args, o); status >= 0) return status;
  const std::unique_ptr<qiv::TColorArray> colors = BuildPalette(o);
  std::string bytes, error;
  // With only --png, the picture is the output; -o asks for the file form too.
  if (o.png.empty() || o.outputGiven) {
    if (!RenderColorFile(*colors, bytes, error) ||
        !qiv::tool::WriteAllBytes(o.output, bytes, error))
      return qiv::tool::Fail("palette", "cannot write the palette: " + error);
  }
  if (!o.png.empty() && !WriteStrip(*colors, o.png, error))
    return qiv::tool::Fail("palette", "cannot write the picture: " + error);
  return qiv::tool::kExitOk;
}

void UsagePalette(std::ostream& out) {
  out << "Usage: qiv palette NAME [--size N] [--levels N] [--invert] [--mirror] [-o FILE]\n"
         "                        [--png PICTURE]\n"
         "Writes a palette interpolated from the key colors of NAME in the color file\n"
         "form: a line \"1 N\", then one hexadecimal color per line. NAME is one of\n"
         "  " +
             PaletteNames() +
             "\n"
             "  --size N       number of colors, 1 to 1000000 (default 1000)\n"
             "  --levels N     steps instead of a smooth ramp (default 0): N + 1 bands of\n"
             "                 one color each, from the first key color to the last; the\n"
             "                 inner N - 1 bands are about SIZE / N colors wide, the\n"
             "                 first and the last about half as wide (a SIZE near or\n"
             "                 below N gives fewer, uneven bands)\n"
             "  --mirror       reverse the order of the colors\n"
             "  --invert       invert every color\n"
             "  -o FILE        write to FILE instead of standard output (\"-\")\n"
             "  --png PICTURE  draw the palette as a strip into PICTURE (PNG, or BMP for\n"
             "                 a .bmp name); without -o only the picture is written\n"
             "Examples:\n  qiv palette geo1 --size 64 --levels 8 -o geo1.col\n"
             "  qiv palette rainbow --size 256 --png rainbow.png\n";
}

qiv::tool::CommandRegistrar reg{"palette", "write a palette in the color file form", RunPalette,
                                UsagePalette};

}  // namespace
