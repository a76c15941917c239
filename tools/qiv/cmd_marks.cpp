// qiv marks and qiv frames: pictures of the plot-mark catalogue and of the
// frame styles, drawn with the library's own routines, to look at.
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/image_files.h"
#include "qiv/platform/printer.h"
#include "qiv/platform/screen.h"
#include "qiv/platform/text.h"
#include "qiv/qivbase/marks.h"
#include "qiv/qivbase/xml_names.h"
#include "tools/qiv/command.h"
#include "tools/qiv/pictures.h"

namespace {

using qiv::TBitmap;
using qiv::TCanvas;
using qiv::TColor;
using qiv::tool::Args;

constexpr TColor kGridGap = 0xE8E8E8;
constexpr TColor kLabel = 0x404040;
// The text marks shown after the geometric ones: letters, and codes that
// stand for digits.
constexpr uint8_t kTextMarks[] = {65, 88, 97, 200, 205, 209};

void UsageMarks(std::ostream& out) {
  out << "Usage: qiv marks -o FILE [--size N] [--color HEX] [--printer]\n"
         "  Draws the plot marks 0 to 51 and a few text marks in a labelled grid,\n"
         "  each magnified beside its real size. FILE ending in .bmp gives a BMP file,\n"
         "  .pdf prints the picture on an A4 PDF page, .png or no extension (or -)\n"
         "  gives PNG; other extensions are refused.\n"
         "  --size N      magnification, 1 to 32 (default 6)\n"
         "  --color HEX   mark color as RRGGBB (default 000000)\n"
         "  --printer     the printer forms of the marks, as drawn on the printer's\n"
         "                canvas (marks 1 to 6, 18 and 25 differ from the screen forms)\n"
         "Examples:\n  qiv marks -o marks.png --size 8 --color 1060C0\n"
         "  qiv marks -o printer-marks.png --printer\n";
}

void UsageFrames(std::ostream& out) {
  out << "Usage: qiv frames -o FILE [--size N]\n"
         "  Draws the six frame styles, magnified, with their names. FILE ending in\n"
         "  .bmp gives a BMP file, .pdf an A4 PDF page, .png or no extension (or -)\n"
         "  PNG; other extensions are refused.\n"
         "  --size N      magnification, 1 to 32 (default 4)\n"
         "Example:\n  qiv frames -o frames.png\n";
}

struct PictureOptions {
  std::string output;
  int32_t size;
  TColor color = qiv::clBlack;
  bool printer = false;
};

// Reads -o, --size and (for marks) --color and --printer; 0 when they are
// fine.
int ParseOptions(const std::string& sub, const Args& args, bool marks, PictureOptions& o) {
  qiv::tool::ArgWalker w(args);
  while (w.Next()) {
    const std::string& a = w.Current();
    std::string value;
    if (!w.IsOption()) return qiv::tool::UsageError(sub, "unexpected argument '" + a + "'");
    if (a == "-o" || a == "--output") {
      if (!w.TakeValue(o.output)) return qiv::tool::UsageError(sub, a + " needs a file name");
    } else if (a == "--size") {
      if (!w.TakeValue(value) || !qiv::TryStrToInt(qiv::Utf8ToString(value), o.size) ||
          o.size < 1 || o.size > 32)
        return qiv::tool::UsageError(sub, "--size needs a whole number from 1 to 32");
    } else if (a == "--color" && marks) {
      if (!w.TakeValue(value) || !qiv::tool::ParseHexColor(value, o.color))
        return qiv::tool::UsageError(sub, "--color needs a color as RRGGBB, e.g. 1060C0");
    } else if (a == "--printer" && marks) {
      o.printer = true;
    } else {
      return qiv::tool::UsageError(sub, "unknown option '" + a + "'");
    }
  }
  if (o.output.empty()) return qiv::tool::UsageError(sub, "no output file given (-o FILE)");
  std::string error;
  if (!qiv::tool::CheckPictureName(o.output, true, error)) return qiv::tool::UsageError(sub, error);
  return qiv::tool::kExitOk;
}

void Label(TCanvas& c, int32_t x, int32_t y, const std::string& text) {
  c.Font().SetColor(kLabel);
  c.Brush().SetStyle(qiv::TBrushStyle::bsClear);
  c.TextOut(x, y, qiv::Utf8ToString(text));
  c.Brush().SetStyle(qiv::TBrushStyle::bsSolid);
}

// A white bitmap of the size with the library's default font at 9 points.
void StartPicture(TBitmap& b, int32_t w, int32_t h) {
  b.SetSize(w, h);
  b.Canvas().Brush().SetColor(qiv::clWhite);
  b.Canvas().FillRect({0, 0, w, h});
  b.Canvas().Font().SetName(u"DejaVu Sans");
  b.Canvas().Font().SetSize(9);
}

// Writes the picture; a .pdf name prints it on one page of the printer.
int Save(const std::string& sub, const TBitmap& picture, const std::string& fileName) {
  std::string error;
  if (fileName != "-" && qiv::HasExtension(qiv::Utf8ToString(fileName), u".pdf")) {
    qiv::TPrinter& p = qiv::Printer();
    // A resolution at which the picture fits across an A4 page with margins.
    p.SetPixelsPerInch(std::max(96, (picture.Width() + 80) * 10 / 75));
    p.SetFileName(qiv::tool::FileArg(fileName));
    p.BeginDoc();
    const int32_t margin = p.PixelsPerInch() / 2;
    qiv::PrintBitmap(picture, margin, margin);
    try {
      p.EndDoc();
    } catch (const qiv::EFOpenError& e) {
      return qiv::tool::Fail(sub, std::string("cannot write the PDF file: ") + e.what());
    }
    return qiv::tool::kExitOk;
  }
  if (!qiv::tool::WritePicture(picture, fileName, error))
    return qiv::tool::Fail(sub, "cannot write the picture: " + error);
  return qiv::tool::kExitOk;
}

// Each mark as DrawMarkOnCanvas draws it on the printer's canvas, copied
// into a bitmap laid out as CreateMarkAsBitmap's (side 15, centre 7). The
// printer's page serves as scratch: the document is abandoned unwritten. It
// runs at the screen's resolution, so that text marks keep their screen size
// and only the shape rules differ.
std::vector<std::unique_ptr<TBitmap>> PrinterForms(const std::vector<uint8_t>& codes, TColor color,
                                                   int32_t side) {
  qiv::TPrinter& p = qiv::Printer();
  const qiv::String fileName = p.FileName();
  const int32_t ppi = p.PixelsPerInch();
  p.SetFileName(u"scratch.png");
  p.SetPixelsPerInch(qiv::Screen().PixelsPerInch());
  p.BeginDoc();
  TCanvas& c = p.Canvas();
  std::vector<std::unique_ptr<TBitmap>> forms;
  for (uint8_t code : codes) {
    // A white square at the page's corner, as CreateMarkAsBitmap starts.
    c.Pen().SetColor(qiv::clWhite);
    c.Brush().SetStyle(qiv::TBrushStyle::bsSolid);
    c.Brush().SetColor(qiv::clWhite);
    c.Rectangle(0, 0, side, side);
    c.Pen().SetColor(color);
    qiv::DrawMarkOnCanvas(c, code, side / 2, side / 2);
    auto form = std::make_unique<TBitmap>();
    form->SetSize(side, side);
    for (int32_t y = 0; y < side; ++y)
      for (int32_t x = 0; x < side; ++x) form->Canvas().SetPixel(x, y, c.Pixels(x, y));
    forms.push_back(std::move(form));
  }
  p.Abort();
  p.SetFileName(fileName);
  p.SetPixelsPerInch(ppi);
  return forms;
}

int RunMarks(const Args& args) {
  PictureOptions o;
  o.size = 6;
  if (int status = ParseOptions("marks", args, true, o)) return status;

  std::vector<uint8_t> codes;
  for (int code = 0; code <= 51; ++code) codes.push_back(static_cast<uint8_t>(code));
  codes.insert(codes.end(), std::begin(kTextMarks), std::end(kTextMarks));

  // Each mark is made as a 15 x 15 bitmap (room for the text marks too),
  // shown magnified, with its code and its real size above.
  constexpr int32_t kMarkSide = 15, kColumns = 10, kPad = 10;
  const int32_t zoom = kMarkSide * o.size;
  TBitmap picture;
  StartPicture(picture, 1, 1);
  TCanvas& c = picture.Canvas();
  const int32_t labelH = c.TextHeight(u"0") + 4;
  // The code and the real-size mark share a row as wide as the enlarged mark
  // (or wider, at small enlargements); the enlarged mark is centred below.
  const int32_t contentW = std::max(zoom, c.TextWidth(u"000") + 30);
  const int32_t cellW = contentW + 2 * kPad;
  const int32_t cellH = labelH + zoom + 2 * kPad;
  const int32_t titleH = 2 * labelH + kPad;
  const int32_t rows = (static_cast<int32_t>(codes.size()) + kColumns - 1) / kColumns;
  StartPicture(picture, kColumns * cellW + kPad, titleH + rows * cellH + kPad);

  Label(c, kPad, kPad,
        std::string(o.printer ? "Printer forms of the plot marks 0 to 51" : "Plot marks 0 to 51") +
            " and text marks (codes 200 to 209 are the digits 0 to 9)");
  Label(c, kPad, kPad + labelH,
        "each shown " + std::to_string(o.size) + " times enlarged, and at its real size");
  std::vector<std::unique_ptr<TBitmap>> printerForms;
  if (o.printer) printerForms = PrinterForms(codes, o.color, kMarkSide);
  for (size_t i = 0; i < codes.size(); ++i) {
    const int32_t x = kPad + static_cast<int32_t>(i % kColumns) * cellW;
    const int32_t y = titleH + static_cast<int32_t>(i / kColumns) * cellH;
    Label(c, x + kPad, y + kPad / 2, std::to_string(codes[i]));
    // The mark at its real size, right of the code.
    c.Pen().SetColor(o.color);
    std::unique_ptr<TBitmap> real =
        o.printer ? std::move(printerForms[i])
                  : qiv::CreateMarkAsBitmap(codes[i], o.color, qiv::clWhite, 4);
    c.Draw(x + kPad + contentW - kMarkSide, y + kPad / 2 + (labelH - kMarkSide) / 2, *real);
    const int32_t zx = x + kPad + (contentW - zoom) / 2, zy = y + kPad / 2 + labelH + 2;
    qiv::tool::DrawMagnified(c, zx, zy, *real, o.size, kGridGap);
    qiv::DrawFrame(c, qiv::TFrameStyle::fsLowered, zx - 2, zy - 2, zx + zoom + 1, zy + zoom + 1,
                   qiv::clWhite, 0xE0E0E0, 0xA0A0A0, 0x606060, qiv::clBlack);
  }
  return Save("marks", picture, o.output);
}

int RunFrames(const Args& args) {
  PictureOptions o;
  o.size = 4;
  if (int status = ParseOptions("frames", args, false, o)) return status;

  // The classic bevel colors: highlight, light, shadow, dark shadow; the
  // simple frame in black, on a button face.
  constexpr TColor kFace = 0xC8D0D4;
  constexpr int32_t kPanelW = 36, kPanelH = 22, kPad = 16;
  const qiv::TFrameStyle styles[] = {qiv::TFrameStyle::fsNone,     qiv::TFrameStyle::fsSimple,
                                     qiv::TFrameStyle::fsLowered,  qiv::TFrameStyle::fsRaised,
                                     qiv::TFrameStyle::fsEmbossed, qiv::TFrameStyle::fsEngraved};
  const std::string title1 = "Frame styles, " + std::to_string(o.size) + " times enlarged";
  const std::string title2 = "colors 1 to 4: highlight, light, shadow, dark shadow; 5: black";
  TBitmap picture;
  StartPicture(picture, 1, 1);
  const int32_t labelH = picture.Canvas().TextHeight(u"f") + 4;
  const int32_t titleW = picture.Canvas().TextWidth(qiv::Utf8ToString(title2));
  const int32_t cellW = kPanelW * o.size + kPad, cellH = kPanelH * o.size + labelH + kPad;
  const int32_t titleH = 2 * labelH + kPad / 2;
  StartPicture(picture, std::max(3 * cellW, titleW + kPad) + kPad, titleH + 2 * cellH + kPad);
  TCanvas& c = picture.Canvas();
  Label(c, kPad, kPad / 2, title1);
  Label(c, kPad, kPad / 2 + labelH, title2);
  for (int i = 0; i < 6; ++i) {
    TBitmap panel;
    panel.SetSize(kPanelW, kPanelH);
    panel.Canvas().Brush().SetColor(kFace);
    panel.Canvas().FillRect({0, 0, kPanelW, kPanelH});
    qiv::DrawFrame(panel.Canvas(), styles[i], 3, 3, kPanelW - 4, kPanelH - 4, qiv::clWhite,
                   0xE3E3E3, 0x808080, 0x404040, qiv::clBlack);
    const int32_t x = kPad + (i % 3) * cellW, y = titleH + kPad + (i / 3) * cellH;
    Label(c, x, y, qiv::StringToUtf8(qiv::String(qiv::xmlFrameStyle[styles[i]])));
    c.StretchDraw({x, y + labelH, x + kPanelW * o.size, y + labelH + kPanelH * o.size}, panel);
  }
  return Save("frames", picture, o.output);
}

qiv::tool::CommandRegistrar marksCommand{"marks", "draw the plot-mark catalogue as a picture",
                                         RunMarks, UsageMarks};
qiv::tool::CommandRegistrar framesCommand{"frames", "draw the frame styles as a picture", RunFrames,
                                          UsageFrames};

}  // namespace
