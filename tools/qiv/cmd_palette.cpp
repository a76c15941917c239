// qiv palette: builds a palette from one of the library's key-color tables
// and writes it in the color array's text file form, which
// TColorArray::LoadFromFile reads back.
//
// The work is split in three steps (options, the color array, its output) so
// that further outputs of the same array only add an option and a writer.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "qiv/platform/file_utils.h"
#include "qiv/platform/text.h"
#include "qiv/platform/text_file.h"
#include "qiv/qivcolors/color_array.h"
#include "qiv/qivcolors/palette_tables.h"
#include "tools/qiv/command.h"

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
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded || a == "-" || a.empty() || a[0] != '-') {
      operands.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
    } else if (a == "--invert") {
      o.invert = true;
    } else if (a == "--mirror") {
      o.mirror = true;
    } else if (a == "--size" || a == "--levels" || a == "-o") {
      if (i + 1 >= args.size()) return qiv::tool::UsageError("palette: " + a + " needs a value");
      const std::string& v = args[++i];
      if (a == "-o") {
        o.output = v;
      } else if (a == "--size" && !ParseCount(v, 1, kMaxSize, o.size)) {
        return qiv::tool::UsageError("palette: bad --size '" + v +
                                     "': expected a whole number from 1 to " +
                                     std::to_string(kMaxSize));
      } else if (a == "--levels" && !ParseCount(v, 0, kMaxSize, o.levels)) {
        return qiv::tool::UsageError("palette: bad --levels '" + v +
                                     "': expected a whole number from 0 (smooth) to " +
                                     std::to_string(kMaxSize));
      }
    } else {
      return qiv::tool::UsageError("palette: unknown option '" + a + "'");
    }
  }
  if (operands.size() != 1) return qiv::tool::UsageError("palette: expected one palette NAME");
  const std::string name = qiv::StringToUtf8(qiv::LowerCase(qiv::Utf8ToString(operands[0])));
  for (const NamedPalette& p : Palettes())
    if (name == p.name) o.palette = &p;
  if (!o.palette)
    return qiv::tool::UsageError("palette: unknown palette '" + operands[0] +
                                 "': expected one of " + PaletteNames());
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

// Writes the file form to fileName; false with a message naming the file
// and the reason when that fails.
bool StoreColorFile(const qiv::TColorArray& colors, const std::string& fileName) {
  try {
    qiv::TTextFile f(qiv::Utf8ToString(fileName));
    f.Rewrite();
    colors.WriteToOpenTextFile(f, 1, colors.Size());
    f.Flush();
    f.Close();
    return true;
  } catch (const std::exception& e) {
    qiv::tool::Fail("palette: cannot write the palette: " + std::string(e.what()));
    return false;
  }
}

// The file form on standard output: written to a scratch file by the same
// writer, then copied.
bool WriteColorFileToStdout(const qiv::TColorArray& colors) {
  std::string dir;
  try {
    dir = qiv::StringToUtf8(qiv::CreateTempDirectory(u"qiv_palette_"));
  } catch (const std::exception& e) {
    qiv::tool::Fail("palette: cannot create a scratch folder: " + std::string(e.what()));
    return false;
  }
  const std::string scratch = dir + "/palette.col";
  bool ok = StoreColorFile(colors, scratch);
  if (ok) {
    std::ifstream in(scratch, std::ios::binary);
    std::cout << in.rdbuf();
    std::cout.flush();
    ok = in.good() && std::cout.good();
    if (!ok) qiv::tool::Fail("palette: cannot write to standard output");
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return ok;
}

int RunPalette(const qiv::tool::Args& args) {
  PaletteOptions o;
  if (const int status = ParseOptions(args, o); status >= 0) return status;
  const std::unique_ptr<qiv::TColorArray> colors = BuildPalette(o);
  const bool written =
      o.output == "-" ? WriteColorFileToStdout(*colors) : StoreColorFile(*colors, o.output);
  return written ? 0 : 2;
}

void UsagePalette(std::ostream& out) {
  out << "qiv palette NAME [--size N] [--levels N] [--invert] [--mirror] [-o FILE]\n"
         "  writes a palette interpolated from the key colors of NAME (" +
             PaletteNames() +
             ")\n"
             "  in the color file form: a line \"1 N\", then one hexadecimal color per line\n"
             "  --size N       number of colors, 1 to 1000000 (default 1000)\n"
             "  --levels N     N bands of equal color (default 0: a smooth ramp)\n"
             "  --mirror       reverse the order; --invert: invert every color\n"
             "  -o FILE        write to FILE instead of standard output\n"
             "  example: qiv palette geo1 --size 64 --levels 8 -o geo1.col\n";
}

int RunPaletteOrHelp(const qiv::tool::Args& args) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    UsagePalette(std::cout);
    return 0;
  }
  return RunPalette(args);
}

qiv::tool::CommandRegistrar reg{"palette", "write a palette in the color file form",
                                RunPaletteOrHelp, UsagePalette};

}  // namespace
