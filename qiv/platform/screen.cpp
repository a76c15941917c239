// The screen: installed fonts and resolution.

#include "qiv/platform/screen.h"

#include "qiv/platform/font_render.h"

namespace qiv {

const TStringList& TScreen::Fonts() {
  // Fonts are read lazily on the first call and then kept; only RefreshFonts reads them again.
  if (!FFontsRead) RefreshFonts();
  return FFonts;
}

bool TScreen::FontInstalled(const String& name) {
  // Also true when MetricCompatibleFamily names a substitute for a family absent from the list.
  return Fonts().IndexOf(name) >= 0 || !detail::MetricCompatibleFamily(name).empty();
}

void TScreen::RefreshFonts() {
  FFonts.Clear();
  for (const String& name : detail::InstalledFontFamilies()) FFonts.Add(name);
  FFontsRead = true;
}

void TScreen::SetPixelsPerInch(int32_t v) {
  if (v >= 1) FPixelsPerInch = v;
}

TScreen& Screen() {
  static TScreen screen;
  return screen;
}

}  // namespace qiv
