// The font settings object.

#include "qiv/platform/graphics_types.h"

namespace qiv {
namespace {
// a * b / c rounded to the nearest, halves away from zero, in 64 bits.
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return 0;
  int64_t p = int64_t{a} * b;
  const bool negative = (p < 0) != (c < 0);
  const int64_t m = p < 0 ? -p : p;
  const int64_t d = c < 0 ? -int64_t{c} : c;
  const int64_t q = (m + d / 2) / d;
  return static_cast<int32_t>(negative ? -q : q);
}
}  // namespace

void TFont::SetName(const String& v) {
  FName = v;
  Changed();
}

void TFont::SetSize(int32_t v) {
  FSize = v;
  FHeight = -MulDiv(v, FPixelsPerInch, 72);
  Changed();
}

void TFont::SetColor(TColor v) {
  FColor = v;
  Changed();
}

void TFont::SetStyle(TFontStyles v) {
  FStyle = v;
  Changed();
}

void TFont::SetPixelsPerInch(int32_t v) {
  // A zero or negative resolution would make every point-to-pixel conversion
  // meaningless (and SetHeight divide by zero), so it is ignored.
  if (v <= 0) return;
  FPixelsPerInch = v;
  FHeight = -MulDiv(FSize, v, 72);
  Changed();
}

void TFont::SetHeight(int32_t v) {
  // The height is kept as given: converting it to whole points and back
  // would change it whenever the resolution is not a multiple of 72 (13
  // pixels at 600 pixels per inch would come back as 17).
  FSize = -MulDiv(v, 72, FPixelsPerInch);
  FHeight = v;
  Changed();
}

void TFont::Assign(TPersistent* Source) {
  if (const auto* f = dynamic_cast<const TFont*>(Source)) {
    FName = f->FName;
    FSize = f->FSize;
    FColor = f->FColor;
    FStyle = f->FStyle;
    FPixelsPerInch = f->FPixelsPerInch;
    FHeight = f->FHeight;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

void TFont::Changed() {
  if (FOnChange) FOnChange(this);
}

}  // namespace qiv
