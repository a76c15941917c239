// Tour lines of the drawing routines: marks and frames drawn on bitmaps and
// shown pixel by pixel, and what the font machinery finds.
#include <ostream>

#include "qiv/platform/bitmap.h"
#include "qiv/platform/screen.h"
#include "qiv/platform/text.h"
#include "qiv/qivbase/marks.h"
#include "tools/qiv/command.h"

namespace {

// Frames fsRaised and fsLowered from DrawFrame, each on a small bitmap, one
// character per pixel: the digit of the color that painted it.
void ShowFrames(std::ostream& out) {
  out << "Frames fsRaised and fsLowered from DrawFrame with the colors 1 highlight,\n"
         "2 light, 3 shadow, 4 dark shadow (\".\" is the face):\n";
  // Distinct colors, so that each pixel tells which one painted it.
  const qiv::TColor colors[] = {0xFFFFFF, 0xE0E0E0, 0x808080, 0x404040, 0x000000};
  constexpr qiv::TColor kFace = 0xC0C0C0;
  constexpr int32_t kWidth = 12, kHeight = 6;
  const qiv::TFrameStyle styles[] = {qiv::TFrameStyle::fsRaised, qiv::TFrameStyle::fsLowered};
  qiv::TBitmap frames[2];
  for (int i = 0; i < 2; ++i) {
    frames[i].SetSize(kWidth, kHeight);
    frames[i].Canvas().Brush().SetColor(kFace);
    frames[i].Canvas().FillRect({0, 0, kWidth, kHeight});
    qiv::DrawFrame(frames[i].Canvas(), styles[i], 0, 0, kWidth - 1, kHeight - 1, colors[0],
                   colors[1], colors[2], colors[3], colors[4]);
  }
  for (int32_t y = 0; y < kHeight; ++y) {
    for (const qiv::TBitmap& f : frames) {
      out << (&f == &frames[0] ? "  " : "   ");
      for (int32_t x = 0; x < kWidth; ++x) {
        char shown = '.';
        for (int c = 0; c < 5; ++c)
          if (f.Canvas().Pixels(x, y) == colors[c]) shown = static_cast<char>('1' + c);
        out << shown;
      }
    }
    out << "\n";
  }
}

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
  ShowFrames(out);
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
