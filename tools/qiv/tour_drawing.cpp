// Tour lines of the drawing routines: a mark drawn on a bitmap and shown
// pixel by pixel, and what the font machinery finds.
#include <ostream>

#include "qiv/platform/bitmap.h"
#include "qiv/platform/screen.h"
#include "qiv/platform/text.h"
#include "qiv/qivbase/marks.h"
#include "tools/qiv/command.h"

namespace {

void ShowDrawing(std::ostream& out) {
  out << "Marks 17 (hollow circle), 15 (filled diamond) and 34 (filled triangle) from\n"
         "CreateMarkAsBitmap, one character per pixel:\n";
  const uint8_t codes[] = {17, 15, 34};
  std::unique_ptr<qiv::TBitmap> marks[3];
  for (int i = 0; i < 3; ++i)
    marks[i] = qiv::CreateMarkAsBitmap(codes[i], qiv::clBlack, qiv::clWhite, 1);
  for (int32_t y = 0; y < marks[0]->Height(); ++y) {
    for (const auto& m : marks) {
      out << (&m == &marks[0] ? "  " : "   ");
      for (int32_t x = 0; x < m->Width(); ++x)
        out << (m->Canvas().Pixels(x, y) == qiv::clBlack ? '#' : '.');
    }
    out << "\n";
  }
  const qiv::TStringList& fonts = qiv::Screen().Fonts();
  out << fonts.Count() << " font families are installed";
  if (fonts.Count() > 0) {
    const qiv::String first = fonts[0];
    out << "; the first, \"" << qiv::StringToUtf8(first) << "\", is "
        << (qiv::FontIsTrueType(first) ? "" : "not ") << "a TrueType font";
  }
  out << ".\n";
}

qiv::tool::TourRegistrar drawingTour{25, "qivbase (marks and frames)", ShowDrawing};

}  // namespace
