// qiv/platform/printer.h
//
// The printer: a page raster at a chosen resolution whose canvas the library
// draws on like any other. Printing goes to a file rather than a device:
// EndDoc writes every page as one page image of a PDF file (through cairo),
// on a page of the paper's size in points, or as PNG files, by the extension
// of the file name the caller sets.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "qiv/platform/canvas.h"
#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/types.h"

namespace qiv {

// A printing failure: no output file, no document in progress, a page file
// that cannot be written.
class EPrinter : public Exception {
 public:
  using Exception::Exception;
};

// The printer: see the top of this header.
class TPrinter {
 public:
  TPrinter();
  ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  // The page canvas. Outside a document it has no pixels: drawing on it
  // shows nowhere, measuring text works.
  TCanvas& Canvas() { return FCanvas; }
  // The page canvas's handle.
  uintptr_t Handle() const { return FCanvas.Handle(); }

  // Where EndDoc writes: a name ending in ".pdf" gives one PDF file, any
  // other name PNG files (the first page under the name itself, page n
  // under "<name without extension>-n.png").
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& v) { FFileName = v; }
  template <FileSystemPath P>
  void SetFileName(const P& v) {
    SetFileName(PathToString(v));
  }
  // The resolution in pixels per inch (default 300) and the paper size in
  // tenths of a millimetre (default A4, 2100 x 2970); both take effect at the
  // next BeginDoc, values below 1 are ignored.
  int32_t PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int32_t v);
  // Sets the paper size in tenths of a millimetre (see above).
  void SetPaperSize(int32_t widthTenthMM, int32_t heightTenthMM);
  // The page size in printer pixels.
  int32_t PageWidth() const;
  int32_t PageHeight() const;
  // The number of the page being drawn (1 after BeginDoc); after EndDoc the
  // number of pages of that document; 0 before the first one.
  int32_t PageNumber() const { return FPageNumber; }
  // True between BeginDoc and EndDoc (or Abort).
  bool Printing() const { return FPrinting; }

  // Starts a document on a white first page. Raises EPrinter when no file
  // name is set or a document is already in progress.
  void BeginDoc();
  // Keeps the current page and starts a new white one.
  void NewPage();
  // Writes the document's pages to the file and ends it. Raises EPrinter
  // when no document is in progress and EFOpenError / EPrinter when the
  // file cannot be written; the document is ended either way.
  void EndDoc();
  // Ends the document without writing anything.
  void Abort();

 private:
  void ClearPage();
  void EndPrinting();

  TCanvas FCanvas;
  std::vector<uint32_t> FPage;
  std::vector<std::vector<uint32_t>> FDonePages;
  String FFileName;
  int32_t FPixelsPerInch = 300;
  int32_t FPaperWidth = 2100;
  int32_t FPaperHeight = 2970;
  int32_t FDocWidth = 0;
  int32_t FDocHeight = 0;
  int32_t FDocPixelsPerInch = 0;
  int32_t FDocPaperWidth = 0;
  int32_t FDocPaperHeight = 0;
  int32_t FPageNumber = 0;
  bool FPrinting = false;
};

// The process's printer.
TPrinter& Printer();

}  // namespace qiv
