// qiv/platform/screen.h
//
// The screen as the library sees it: the installed font families (from
// fontconfig) and the pixels per inch that screen fonts are scaled with (96
// unless the application sets another value).
#pragma once

#include <cstdint>

#include "qiv/platform/string_list.h"
#include "qiv/platform/types.h"

namespace qiv {

// The screen: its fonts and its resolution.
class TScreen {
 public:
  // The installed font family names, sorted without regard to case; read
  // from fontconfig on first use and kept.
  const TStringList& Fonts();
  // Whether text in the named font draws with an installed face of that name
  // or with its installed metric-compatible twin (Arial with Liberation Sans
  // where fontconfig's metric aliases say so). Case is ignored.
  bool FontInstalled(const String& name);
  // Reads the installed fonts again (after fonts were added or removed).
  void RefreshFonts();
  // The resolution that fonts use to turn points into pixels (default 96).
  int32_t PixelsPerInch() const { return FPixelsPerInch; }
  // Values below 1 are ignored.
  void SetPixelsPerInch(int32_t v);

 private:
  TStringList FFonts;
  bool FFontsRead = false;
  int32_t FPixelsPerInch = 96;
};

// The process's screen.
TScreen& Screen();

}  // namespace qiv
