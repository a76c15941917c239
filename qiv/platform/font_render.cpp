// Fonts through fontconfig and FreeType, with a glyph cache.

#include "qiv/platform/font_render.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/text.h"

#if defined(__SANITIZE_ADDRESS__)
#define QIV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QIV_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef QIV_ADDRESS_SANITIZER
// fontconfig loses a few bytes while it parses its configuration files, in
// every process that uses it; the leak checker is told to overlook them.
// Quietly, so that a tool's error output stays what it says. Weak, so that a
// program's own settings take their place.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
extern "C" __attribute__((weak)) const char* __lsan_default_options() {
  return "print_suppressions=0";
}
#endif

namespace qiv::detail {
namespace {

// Em sizes beyond this would make single glyph images larger than any page.
constexpr int32_t kMaxEmPixels = 4096;
// The glyph cache is emptied when it grows past this many glyphs.
constexpr size_t kMaxCachedGlyphs = 20000;

// One font file opened by FreeType, shared by every name that resolves to it.
struct FontFile {
  FT_Face Face = nullptr;
  int32_t CurrentEm = 0;
};

// What a (name, bold, italic) request resolves to.
struct ResolvedFont {
  FontFile* File = nullptr;
  bool SyntheticBold = false;  // the file is lighter than bold: embolden the outlines
  bool SyntheticItalic = false;
  bool TrueType = false;
  bool FixedPitch = false;
};

struct GlyphKey {
  const FontFile* File;
  int32_t Em;
  uint32_t CodePoint;
  bool Bold;
  bool Italic;
  bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
  size_t operator()(const GlyphKey& k) const {
    size_t h = std::hash<const void*>()(k.File);
    h = h * 1000003u ^ static_cast<size_t>(k.Em);
    h = h * 1000003u ^ k.CodePoint;
    return h * 4u + (k.Bold ? 2u : 0u) + (k.Italic ? 1u : 0u);
  }
};

struct Glyph {
  int32_t Left = 0;  // from the pen position to the image's left edge
  int32_t Top = 0;   // from the baseline up to the image's top edge
  int32_t Width = 0;
  int32_t Rows = 0;
  int32_t Advance = 0;
  std::vector<uint8_t> Coverage;  // Width x Rows grey levels
};

// Vertical metrics of a file at an em size, the way the classic device
// reports them: the OS/2 table's Windows ascent and descent when present.
struct VerticalMetrics {
  int32_t Ascent = 0;
  int32_t Descent = 0;
};

int64_t CeilDiv(int64_t a, int64_t b) {
  return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

int64_t RoundDiv(int64_t a, int64_t b) {
  return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

class Engine {
 public:
  Engine() {
    FcInit();
    if (FT_Init_FreeType(&FLib) != 0) FLib = nullptr;
  }

  std::mutex& Mutex() { return FMutex; }

  // The resolved font of a TFont; raises when the machine has no font at all.
  const ResolvedFont& Resolve(const TFont& font) {
    const bool bold = font.Style().Contains(TFontStyle::fsBold);
    const bool italic = font.Style().Contains(TFontStyle::fsItalic);
    auto key = std::make_tuple(StringToUtf8(font.Name()), bold, italic);
    auto it = FResolved.find(key);
    if (it != FResolved.end()) return it->second;
    return FResolved.emplace(key, Match(std::get<0>(key), bold, italic)).first->second;
  }

  // The em size in pixels: a negative height is the em size itself, a
  // positive one the whole cell (ascent + descent).
  int32_t EmPixels(const TFont& font, FT_Face face) {
    int64_t em;
    const int32_t h = font.Height();
    if (h < 0) {
      em = -int64_t{h};
    } else if (h > 0) {
      const VerticalMetrics unit = UnitMetrics(face);
      const int64_t cell = unit.Ascent + unit.Descent;
      em = cell > 0 ? RoundDiv(int64_t{h} * face->units_per_EM, cell) : h;
      // The largest em whose rounded-up ascent and descent still fit the cell.
      if (cell > 0 && FT_IS_SCALABLE(face))
        while (em > 1 && em <= kMaxEmPixels && CellHeight(face, static_cast<int32_t>(em)) > h) --em;
    } else {
      // A zero height asks for the device's default size.
      em = RoundDiv(int64_t{8} * font.PixelsPerInch(), 72);
    }
    return static_cast<int32_t>(std::clamp<int64_t>(em, 1, kMaxEmPixels));
  }

  // Resolves the font and sets its file to the font's em size (returned).
  const ResolvedFont& Prepare(const TFont& font, int32_t& em) {
    const ResolvedFont& r = Resolve(font);
    em = EmPixels(font, r.File->Face);
    SetEm(*r.File, em);
    return r;
  }

  void SetEm(FontFile& file, int32_t em) {
    if (file.CurrentEm == em) return;
    if (FT_Set_Pixel_Sizes(file.Face, 0, static_cast<FT_UInt>(em)) != 0 &&
        file.Face->num_fixed_sizes > 0) {
      // A bitmap-only font: take its nearest strike.
      int best = 0;
      for (int i = 1; i < file.Face->num_fixed_sizes; ++i)
        if (std::abs(file.Face->available_sizes[i].height - em) <
            std::abs(file.Face->available_sizes[best].height - em))
          best = i;
      FT_Select_Size(file.Face, best);
    }
    file.CurrentEm = em;
  }

  int64_t CellHeight(FT_Face face, int32_t em) {
    const VerticalMetrics m = Metrics(face, em);
    return int64_t{m.Ascent} + m.Descent;
  }

  VerticalMetrics Metrics(FT_Face face, int32_t em) {
    if (!FT_IS_SCALABLE(face)) {
      return {static_cast<int32_t>((face->size->metrics.ascender + 63) >> 6),
              static_cast<int32_t>((-face->size->metrics.descender + 63) >> 6)};
    }
    const VerticalMetrics unit = UnitMetrics(face);
    const int64_t upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    return {static_cast<int32_t>(CeilDiv(int64_t{unit.Ascent} * em, upem)),
            static_cast<int32_t>(CeilDiv(int64_t{unit.Descent} * em, upem))};
  }

  const Glyph& GlyphOf(const ResolvedFont& font, int32_t em, uint32_t cp) {
    const GlyphKey key{font.File, em, cp, font.SyntheticBold, font.SyntheticItalic};
    auto it = FGlyphs.find(key);
    if (it != FGlyphs.end()) return it->second;
    if (FGlyphs.size() >= kMaxCachedGlyphs) FGlyphs.clear();
    return FGlyphs.emplace(key, Render(font, cp)).first->second;
  }

  // The installed family a request for `name` draws with when the configuration
  // names it as a metric-compatible twin of `name`; "" when there is none. The
  // metric aliases come with a strong binding, the generic fallbacks (a
  // sans-serif default) with a weak one.
  String MetricTwin(const std::string& name) {
    FcPattern* pattern = RequestPattern(name, false, false);
    std::vector<std::string> twins;
    FcValue v;
    FcValueBinding binding;
    for (int k = 1; FcPatternGetWithBinding(pattern, FC_FAMILY, k, &v, &binding) == FcResultMatch;
         ++k) {
      if (binding != FcValueBindingWeak && v.type == FcTypeString)
        twins.emplace_back(reinterpret_cast<const char*>(v.u.s));
    }
    FcResult result = FcResultNoMatch;
    FcPattern* match = twins.empty() ? nullptr : FcFontMatch(nullptr, pattern, &result);
    String twin;
    FcChar8* family = nullptr;
    for (int k = 0;
         match && twin.empty() && FcPatternGetString(match, FC_FAMILY, k, &family) == FcResultMatch;
         ++k) {
      const std::string f(reinterpret_cast<const char*>(family));
      for (const std::string& t : twins)
        if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(t.c_str()), family) == 0)
          twin = Utf8ToString(f);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return twin;
  }

  std::vector<String> Families() {
    std::vector<String> names;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    if (set) {
      for (int i = 0; i < set->nfont; ++i) {
        // A face may carry several family names ("DejaVu Sans Condensed" and
        // "DejaVu Sans"); every one of them names an installed font.
        FcChar8* family = nullptr;
        for (int k = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, k, &family) == FcResultMatch;
             ++k)
          names.push_back(Utf8ToString(reinterpret_cast<const char*>(family)));
      }
      FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    std::sort(names.begin(), names.end(),
              [](const String& a, const String& b) { return CompareText(a, b) < 0; });
    names.erase(std::unique(names.begin(), names.end(), SameText), names.end());
    return names;
  }

 private:
  static VerticalMetrics UnitMetrics(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0)
      return {os2->usWinAscent, os2->usWinDescent};
    return {face->ascender, -face->descender};
  }

  // The pattern fontconfig matches a request against, with the configuration's
  // substitutions (aliases, metric twins, defaults) applied. The caller destroys it.
  static FcPattern* RequestPattern(const std::string& name, bool bold, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
  }

  // Tries the fonts fontconfig ranks for the request, best first, and takes the
  // first one FreeType can open: a broken font file is passed over, not fatal.
  ResolvedFont Match(const std::string& name, bool bold, bool italic) {
    FcPattern* pattern = RequestPattern(name, bold, italic);
    FcResult result = FcResultNoMatch;
    FcFontSet* ranked = FLib ? FcFontSort(nullptr, pattern, FcFalse, nullptr, &result) : nullptr;
    std::optional<ResolvedFont> found;
    for (int i = 0; ranked && i < ranked->nfont && !found; ++i) {
      FcPattern* prepared = FcFontRenderPrepare(nullptr, pattern, ranked->fonts[i]);
      if (!prepared) continue;
      found = Open(prepared, bold, italic);
      FcPatternDestroy(prepared);
    }
    if (ranked) FcFontSetDestroy(ranked);
    FcPatternDestroy(pattern);
    if (!found) throw Exception(u"No font is installed for \"" + Utf8ToString(name) + u"\"");
    return *found;
  }

  // Opens the font a prepared match names; nothing when FreeType cannot load it.
  std::optional<ResolvedFont> Open(FcPattern* match, bool bold, bool italic) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    int index = 0, spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_SPACING, 0, &spacing);
    FcChar8* format = nullptr;
    FcPatternGetString(match, FC_FONTFORMAT, 0, &format);
    const auto fileKey = std::make_pair(std::string(reinterpret_cast<const char*>(file)), index);
    auto it = FFiles.find(fileKey);
    if (it == FFiles.end()) {
      auto f = std::make_unique<FontFile>();
      if (FT_New_Face(FLib, fileKey.first.c_str(), fileKey.second, &f->Face) != 0) {
        return std::nullopt;
      }
      it = FFiles.emplace(fileKey, std::move(f)).first;
    }
    ResolvedFont r;
    r.File = it->second.get();
    r.TrueType = format && std::strcmp(reinterpret_cast<const char*>(format), "TrueType") == 0;
    r.FixedPitch = spacing >= FC_MONO;
    // A family without a bold or italic face gets its regular face back, and the
    // configuration may rewrite the match's weight and slant to what was asked
    // while it asks for emboldening or a shear instead. So the decision rests on
    // those requests and on the face's own style, never on the reported weight.
    FcBool embolden = FcFalse;
    FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
    FcMatrix* matrix = nullptr;
    const bool sheared =
        FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix->xy != 0;
    r.SyntheticBold = bold && (embolden || !FaceIsBold(r.File->Face));
    r.SyntheticItalic = italic && (sheared || !(r.File->Face->style_flags & FT_STYLE_FLAG_ITALIC));
    return r;
  }

  static bool FaceIsBold(FT_Face face) {
    if (face->style_flags & FT_STYLE_FLAG_BOLD) return true;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    return os2 && os2->version != 0xFFFF && os2->usWeightClass >= 600;  // semibold and heavier
  }

  Glyph Render(const ResolvedFont& font, uint32_t cp) {
    Glyph g;
    FT_Face face = font.File->Face;
    if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    if (font.SyntheticItalic) FT_GlyphSlot_Oblique(slot);
    if (font.SyntheticBold) FT_GlyphSlot_Embolden(slot);
    g.Advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
      return g;
    const FT_Bitmap& bm = slot->bitmap;
    g.Left = slot->bitmap_left;
    g.Top = slot->bitmap_top;
    g.Width = static_cast<int32_t>(bm.width);
    g.Rows = static_cast<int32_t>(bm.rows);
    g.Coverage.assign(static_cast<size_t>(g.Width) * static_cast<size_t>(g.Rows), 0);
    for (int32_t r = 0; r < g.Rows; ++r) {
      const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
      uint8_t* out = g.Coverage.data() + static_cast<size_t>(r) * static_cast<size_t>(g.Width);
      for (int32_t c = 0; c < g.Width; ++c) {
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
          out[c] = (row[c >> 3] & (0x80 >> (c & 7))) ? 255 : 0;
        else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
          out[c] = static_cast<uint8_t>(bm.num_grays == 256 ? row[c]
                                                            : row[c] * 255 / (bm.num_grays - 1));
      }
    }
    return g;
  }

  std::mutex FMutex;
  FT_Library FLib = nullptr;
  std::map<std::tuple<std::string, bool, bool>, ResolvedFont> FResolved;
  std::map<std::pair<std::string, int>, std::unique_ptr<FontFile>> FFiles;
  std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> FGlyphs;
};

Engine& TheEngine() {
  // Never destroyed: fonts may still be measured while other statics go away.
  static Engine* engine = new Engine;
  return *engine;
}

// The text's code points; unpaired surrogates become U+FFFD.
std::vector<uint32_t> CodePoints(const String& text) {
  std::vector<uint32_t> cps;
  cps.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const uint32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      cps.push_back(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      cps.push_back(0xFFFD);
    } else {
      cps.push_back(c);
    }
  }
  return cps;
}

uint32_t Blend(uint32_t dst, uint32_t src, uint32_t a) {
  if (a >= 255) return src;
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int32_t d = static_cast<int32_t>((dst >> shift) & 0xFF);
    const int32_t s = static_cast<int32_t>((src >> shift) & 0xFF);
    const int32_t v = d + ((s - d) * static_cast<int32_t>(a) + (s >= d ? 127 : -127)) / 255;
    out |= static_cast<uint32_t>(v) << shift;
  }
  return out;
}

}  // namespace

TTextMetric FontTextMetrics(const TFont& font) {
  Engine& e = TheEngine();
  std::lock_guard<std::mutex> lock(e.Mutex());
  int32_t em = 0;
  const ResolvedFont& r = e.Prepare(font, em);
  FT_Face face = r.File->Face;
  const VerticalMetrics vm = e.Metrics(face, em);
  TTextMetric tm;
  tm.tmAscent = vm.Ascent;
  tm.tmDescent = vm.Descent;
  tm.tmHeight = vm.Ascent + vm.Descent;
  tm.tmInternalLeading = std::max(0, tm.tmHeight - em);
  const Glyph& x = e.GlyphOf(r, em, 'x');
  tm.tmAveCharWidth = x.Advance;
  tm.tmMaxCharWidth =
      FT_IS_SCALABLE(face)
          ? static_cast<int32_t>(CeilDiv(int64_t{face->max_advance_width} * em,
                                         face->units_per_EM > 0 ? face->units_per_EM : 2048))
          : static_cast<int32_t>(face->size->metrics.max_advance >> 6);
  if (!r.FixedPitch) tm.tmPitchAndFamily |= TMPF_FIXED_PITCH;
  if (FT_IS_SCALABLE(face)) tm.tmPitchAndFamily |= TMPF_VECTOR;
  if (r.TrueType) tm.tmPitchAndFamily |= TMPF_TRUETYPE;
  return tm;
}

int32_t FontTextWidth(const TFont& font, const String& text) {
  Engine& e = TheEngine();
  std::lock_guard<std::mutex> lock(e.Mutex());
  int32_t em = 0;
  const ResolvedFont& r = e.Prepare(font, em);
  int64_t w = 0;
  for (uint32_t cp : CodePoints(text)) w += e.GlyphOf(r, em, cp).Advance;
  return static_cast<int32_t>(std::min<int64_t>(w, INT32_MAX));
}

void RenderText(const TFont& font, const String& text, int64_t x, int64_t y,
                const TPixelSurface& surface, uint32_t value) {
  Engine& e = TheEngine();
  std::lock_guard<std::mutex> lock(e.Mutex());
  int32_t em = 0;
  const ResolvedFont& r = e.Prepare(font, em);
  FT_Face face = r.File->Face;
  const int64_t baseline = y + e.Metrics(face, em).Ascent;
  int64_t penX = x;
  for (uint32_t cp : CodePoints(text)) {
    const Glyph& g = e.GlyphOf(r, em, cp);
    const int64_t left = penX + g.Left, top = baseline - g.Top;
    for (int32_t row = 0; row < g.Rows; ++row) {
      const int64_t py = top + row;
      if (py < 0 || py >= surface.Height) continue;
      uint32_t* dst = surface.Pixels + py * surface.Stride;
      const uint8_t* cov =
          g.Coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(g.Width);
      for (int32_t col = 0; col < g.Width; ++col) {
        const int64_t px = left + col;
        if (cov[col] == 0 || px < 0 || px >= surface.Width) continue;
        dst[px] = Blend(dst[px], value, cov[col]);
      }
    }
    penX += g.Advance;
  }
  const TFontStyles style = font.Style();
  if (!style.Contains(TFontStyle::fsUnderline) && !style.Contains(TFontStyle::fsStrikeOut)) return;
  const int64_t upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  const int64_t thickness =
      std::max<int64_t>(1, RoundDiv(int64_t{face->underline_thickness} * em, upem));
  if (style.Contains(TFontStyle::fsUnderline)) {
    const int64_t pos =
        std::max<int64_t>(1, RoundDiv(-int64_t{face->underline_position} * em, upem));
    for (int64_t t = 0; t < thickness; ++t) FillSpan(surface, x, penX, baseline + pos + t, value);
  }
  if (style.Contains(TFontStyle::fsStrikeOut)) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const int64_t pos = os2 && os2->version != 0xFFFF && os2->yStrikeoutPosition > 0
                            ? RoundDiv(int64_t{os2->yStrikeoutPosition} * em, upem)
                            : em / 3;
    for (int64_t t = 0; t < thickness; ++t) FillSpan(surface, x, penX, baseline - pos + t, value);
  }
}

String MetricCompatibleFamily(const String& name) {
  Engine& e = TheEngine();
  std::lock_guard<std::mutex> lock(e.Mutex());
  return e.MetricTwin(StringToUtf8(name));
}

std::vector<String> InstalledFontFamilies() {
  Engine& e = TheEngine();
  std::lock_guard<std::mutex> lock(e.Mutex());
  return e.Families();
}

}  // namespace qiv::detail
