// Draws a small scatter plot on a bitmap (a frame, plot marks, a caption),
// saves it as PNG, and prints it on a page of a PDF file.
#include <cmath>
#include <cstdio>

#include "qiv/qiv.h"

int main() {
  qiv::Initialize();

  // A bitmap owns its pixels; its canvas draws on them with the classic
  // device rules (right and bottom edges excluded).
  qiv::TBitmap plot;
  plot.SetWidth(320);
  plot.SetHeight(200);
  qiv::TCanvas& canvas = plot.Canvas();
  canvas.Brush().SetColor(qiv::clWhite);
  canvas.FillRect({0, 0, 320, 200});

  // A lowered 3D frame round the plot area: two nested outlines.
  qiv::DrawFrame(canvas, qiv::TFrameStyle::fsLowered, 10, 10, 309, 189, qiv::clGray, qiv::clWhite,
                 qiv::clBlack, qiv::clSilver, qiv::clBlack);

  // One mark per data point, in the pen color: code 3 and code 12 are two of
  // the 52 geometric marks; codes 200..209 draw the digits 0..9.
  for (int i = 0; i < 12; ++i) {
    const int x = 30 + i * 24;
    const int y = 100 - static_cast<int>(std::lround(60 * std::sin(i / 2.0)));
    canvas.Pen().SetColor(i % 2 ? qiv::clBlue : qiv::clRed);
    qiv::DrawMarkOnCanvas(canvas, i % 2 ? 3 : 12, x, y);
  }
  canvas.Pen().SetColor(qiv::clBlack);
  qiv::DrawMarkOnCanvas(canvas, 201, 300, 30);

  // Text comes from a real font through fontconfig (the nearest installed
  // match of the name).
  canvas.Font().SetName(u"DejaVu Sans");
  canvas.Font().SetSize(10);
  canvas.Brush().SetStyle(qiv::TBrushStyle::bsClear);
  canvas.TextOut(20, 170, u"sin(x/2), sampled");
  plot.SaveToFile(u"plot.png");
  std::printf("plot.png: %d x %d pixels\n", plot.Width(), plot.Height());

  // The printer is a page raster that EndDoc writes to a file: a PDF here.
  // Its canvas is drawn on like any other; PrintBitmap copies a bitmap at its
  // own size, so a 300 dpi page shows the 320-pixel plot about 27 mm wide.
  qiv::TPrinter& printer = qiv::Printer();
  printer.SetFileName(u"plot.pdf");
  printer.SetPixelsPerInch(150);
  printer.BeginDoc();
  printer.Canvas().Font().SetSize(14);
  printer.Canvas().TextOut(150, 150, u"Results of run 12");
  qiv::PrintBitmap(plot, 150, 250);
  qiv::PrintBitmap(*qiv::CreateMarkAsBitmap(205, qiv::clNavy, qiv::clWhite, 40), 150, 500);
  printer.EndDoc();
  std::printf("plot.pdf: %d page(s)\n", printer.PageNumber());

  qiv::Finalize();
  return 0;
}
