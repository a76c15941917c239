// The printer: page rasters written to PDF (one image per page) or PNG.

#include "qiv/platform/printer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <string>

#include "qiv/platform/image_files.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

cairo_status_t AppendPdfData(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<TBytes*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// Points (1/72 inch) in a length given in tenths of a millimetre.
double PointsOf(int32_t tenthMM) {
  return tenthMM * 72.0 / 254.0;
}

// The PDF file's bytes: each page one image. The page has the paper's size
// in points (A4 is 595.28 x 841.89), not that of the raster, which holds
// whole pixels only; the raster is placed on it at the resolution from the
// top left corner.
TBytes EncodePdf(const std::vector<std::vector<uint32_t>>& pages, int32_t width, int32_t height,
                 int32_t pixelsPerInch, int32_t paperWidth, int32_t paperHeight) {
  TBytes bytes;
  const double scale = 72.0 / pixelsPerInch;
  cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(
      AppendPdfData, &bytes, PointsOf(paperWidth), PointsOf(paperHeight));
  for (const std::vector<uint32_t>& page : pages) {
    // The raster's 0x00RRGGBB pixels are cairo's RGB24 format as they are.
    cairo_surface_t* image = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(page.data())), CAIRO_FORMAT_RGB24,
        width, height, width * 4);
    cairo_t* cr = cairo_create(pdf);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(image);
  }
  cairo_surface_finish(pdf);
  const cairo_status_t status = cairo_surface_status(pdf);
  cairo_surface_destroy(pdf);
  if (status != CAIRO_STATUS_SUCCESS)
    throw EPrinter(u"The PDF writer failed: " + U(cairo_status_to_string(status)));
  return bytes;
}

// The file name of page n (1-based) of a PNG document.
String PngPageName(const String& fileName, int32_t n) {
  if (n == 1) return fileName;
  const String base =
      HasExtension(fileName, u".png") ? fileName.substr(0, fileName.size() - 4) : fileName;
  return base + u"-" + U(std::to_string(n)) + u".png";
}

}  // namespace

TPrinter::TPrinter() {
  FCanvas.Font().SetPixelsPerInch(FPixelsPerInch);
}

TPrinter::~TPrinter() = default;

void TPrinter::SetPixelsPerInch(int32_t v) {
  if (v < 1) return;
  FPixelsPerInch = v;
  if (!FPrinting) FCanvas.Font().SetPixelsPerInch(v);
}

void TPrinter::SetPaperSize(int32_t widthTenthMM, int32_t heightTenthMM) {
  if (widthTenthMM < 1 || heightTenthMM < 1) return;
  FPaperWidth = widthTenthMM;
  FPaperHeight = heightTenthMM;
}

int32_t TPrinter::PageWidth() const {
  if (FPrinting) return FDocWidth;
  return static_cast<int32_t>(
      std::max<int64_t>(1, (int64_t{FPaperWidth} * FPixelsPerInch + 127) / 254));
}

int32_t TPrinter::PageHeight() const {
  if (FPrinting) return FDocHeight;
  return static_cast<int32_t>(
      std::max<int64_t>(1, (int64_t{FPaperHeight} * FPixelsPerInch + 127) / 254));
}

void TPrinter::BeginDoc() {
  if (FPrinting) throw EPrinter(u"Printing in progress");
  // Without a file the pages would go nowhere; say so before anything is drawn.
  if (FFileName.empty())
    throw EPrinter(u"Printer has no output file: set a PDF or PNG file name before printing");
  const int64_t w = PageWidth(), h = PageHeight();
  if (w * h > (int64_t{1} << 28)) throw EPrinter(u"Printer page is too large for its resolution");
  FDocWidth = static_cast<int32_t>(w);
  FDocHeight = static_cast<int32_t>(h);
  FDocPixelsPerInch = FPixelsPerInch;
  FDocPaperWidth = FPaperWidth;
  FDocPaperHeight = FPaperHeight;
  FCanvas.Font().SetPixelsPerInch(FPixelsPerInch);
  FPrinting = true;
  FPageNumber = 1;
  ClearPage();
}

void TPrinter::ClearPage() {
  FPage.assign(static_cast<size_t>(FDocWidth) * static_cast<size_t>(FDocHeight), 0x00FFFFFF);
  FCanvas.SetSurface({FPage.data(), FDocWidth, FDocHeight, FDocWidth});
}

void TPrinter::NewPage() {
  if (!FPrinting) throw EPrinter(u"Printing not in progress");
  FDonePages.push_back(std::move(FPage));
  ++FPageNumber;
  ClearPage();
}

void TPrinter::EndPrinting() {
  FPrinting = false;
  FDonePages.clear();
  FPage.clear();
  FPage.shrink_to_fit();
  FCanvas.SetSurface({});
}

void TPrinter::Abort() {
  EndPrinting();
}

void TPrinter::EndDoc() {
  if (!FPrinting) throw EPrinter(u"Printing not in progress");
  FDonePages.push_back(std::move(FPage));
  std::vector<std::vector<uint32_t>> pages = std::move(FDonePages);
  const String fileName = FFileName;
  const int32_t w = FDocWidth, h = FDocHeight, ppi = FDocPixelsPerInch;
  const int32_t paperW = FDocPaperWidth, paperH = FDocPaperHeight;
  EndPrinting();
  if (fileName.empty())
    throw EPrinter(u"Printer has no output file: the document's pages were not written");
  if (HasExtension(fileName, u".pdf")) {
    WriteFileBytes(fileName, EncodePdf(pages, w, h, ppi, paperW, paperH));
    return;
  }
  for (size_t i = 0; i < pages.size(); ++i) {
    const TPixelSurface s{pages[i].data(), w, h, w};
    WriteFileBytes(PngPageName(fileName, static_cast<int32_t>(i + 1)), EncodePNG(s, ppi));
  }
}

TPrinter& Printer() {
  static TPrinter printer;
  return printer;
}

}  // namespace qiv
