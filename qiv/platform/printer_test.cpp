#include "qiv/platform/printer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "qiv/platform/file_utils.h"
#include "qiv/platform/platform_test_util.h"
#include "qiv/platform/screen.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

std::string ReadText(const String& name) {
  std::ifstream in(StringToUtf8(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

TEST(Printer, RefusesToPrintNowhere) {
  TPrinter p;
  EXPECT_THROW(p.BeginDoc(), EPrinter);
  EXPECT_FALSE(p.Printing());
  EXPECT_THROW(p.EndDoc(), EPrinter);
  EXPECT_THROW(p.NewPage(), EPrinter);
  // A name cleared during the document: EndDoc says so and ends it.
  p.SetFileName(u"x.pdf");
  p.SetPixelsPerInch(10);
  p.BeginDoc();
  EXPECT_THROW(p.BeginDoc(), EPrinter);
  p.SetFileName(u"");
  EXPECT_THROW(p.EndDoc(), EPrinter);
  EXPECT_FALSE(p.Printing());
}

TEST(Printer, PageRasterAtItsResolution) {
  TPrinter p;
  EXPECT_EQ(p.PixelsPerInch(), 300);
  EXPECT_EQ(p.PageWidth(), 2480);  // A4 at 300 pixels per inch
  EXPECT_EQ(p.PageHeight(), 3508);
  EXPECT_EQ(p.Canvas().Font().PixelsPerInch(), 300);
  EXPECT_EQ(p.Canvas().Surface().Width, 0);  // no page outside a document
  p.SetPixelsPerInch(72);
  p.SetPaperSize(254, 127);  // 1 x 0.5 inch
  p.SetFileName(u"unused.png");
  p.BeginDoc();
  EXPECT_EQ(p.Canvas().Surface().Width, 72);
  EXPECT_EQ(p.Canvas().Surface().Height, 36);
  EXPECT_EQ(p.Canvas().Pixels(71, 35), clWhite);
  EXPECT_EQ(p.Handle(), p.Canvas().Handle());
  p.Abort();
  EXPECT_FALSE(p.Printing());
  EXPECT_FALSE(FileExists(u"unused.png"));
}

TEST(Printer, WritesPdfAndPngPages) {
  testutil::TempDir dir;
  TPrinter p;
  p.SetPixelsPerInch(100);
  p.SetPaperSize(254, 254);
  p.SetFileName(dir.File(u"doc.pdf"));
  p.BeginDoc();
  p.Canvas().Brush().SetColor(clRed);
  p.Canvas().Rectangle(10, 10, 60, 60);
  p.NewPage();
  EXPECT_EQ(p.PageNumber(), 2);
  EXPECT_EQ(p.Canvas().Pixels(20, 20), clWhite);  // a fresh page
  p.EndDoc();
  const std::string pdf = ReadText(dir.File(u"doc.pdf"));
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(Count(pdf, "/Type /Page\n") + Count(pdf, "/Type /Page "), 2);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 72 72 ]"), std::string::npos);  // one inch square

  // The page is the paper in points, whatever whole number of pixels the
  // raster has at the resolution: A4 at 137 pixels per inch is 1133 x 1602
  // pixels, 595.45 x 841.93 points, but the page is 595.28 x 841.89.
  p.SetPaperSize(2100, 2970);
  p.SetPixelsPerInch(137);
  p.BeginDoc();
  EXPECT_EQ(p.PageWidth(), 1133);
  p.EndDoc();
  const std::string a4 = ReadText(dir.File(u"doc.pdf"));
  const size_t box = a4.find("/MediaBox [ 0 0 ");
  ASSERT_NE(box, std::string::npos);
  double w = 0, h = 0;
  ASSERT_EQ(std::sscanf(a4.c_str() + box, "/MediaBox [ 0 0 %lf %lf ]", &w, &h), 2);
  EXPECT_NEAR(w, 595.28, 0.01);
  EXPECT_NEAR(h, 841.89, 0.01);

  p.SetFileName(dir.File(u"page.png"));
  p.BeginDoc();
  p.NewPage();
  p.NewPage();
  p.EndDoc();
  for (const char16_t* name : {u"page.png", u"page-2.png", u"page-3.png"})
    EXPECT_EQ(ReadText(dir.File(name)).substr(1, 3), "PNG") << StringToUtf8(name);

  p.SetFileName(dir.File(u"missing/dir/doc.pdf"));
  p.BeginDoc();
  EXPECT_THROW(p.EndDoc(), EFOpenError);
  EXPECT_FALSE(p.Printing());
}

TEST(Screen, InstalledFontsAndResolution) {
  const TStringList& fonts = Screen().Fonts();
  ASSERT_GT(fonts.Count(), 0);
  for (int32_t i = 1; i < fonts.Count(); ++i)
    EXPECT_LT(CompareText(fonts[i - 1], fonts[i]), 0) << StringToUtf8(fonts[i]);
  EXPECT_GE(fonts.IndexOf(u"dejavu sans"), 0);  // the font the build installs
  // Every family name of a face is listed, not only its first.
  EXPECT_GE(fonts.IndexOf(u"DejaVu Sans Condensed"), 0);
  for (int32_t i = 0; i < fonts.Count(); ++i) EXPECT_TRUE(Screen().FontInstalled(fonts[i]));
  EXPECT_FALSE(Screen().FontInstalled(u"No Such Font 123"));
  EXPECT_EQ(Screen().PixelsPerInch(), 96);
  Screen().SetPixelsPerInch(0);
  EXPECT_EQ(Screen().PixelsPerInch(), 96);
}

}  // namespace
}  // namespace qiv
