// Tour lines of the chart overlay settings: a text label written as its XML
// element and read back, and the crosshair's layer rule.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "qiv/platform/file_utils.h"
#include "qiv/platform/text.h"
#include "qiv/platform/text_file.h"
#include "qiv/qivbase/crosshair.h"
#include "qiv/qivbase/text_label.h"
#include "qiv/qivbase/xml_encoding.h"
#include "qiv/qivbase/xml_names.h"
#include "tools/qiv/command.h"

namespace {

// Writes one tour section: a text label is set up, written as XML to a temporary file, and read
// back into a fresh label. The label's caption, position, mode and font style are shown alongside
// a count of change notifications. It then asks a crosshair for a layer outside its allowed pair.
// The file is created in a new temporary directory, which is removed before printing.
void ShowLabels(std::ostream& out) {
  qiv::TCustomTextLabel label;
  label.SetTxtLblCaption(u"Peak 1");
  label.SetTxtLblPosX(12.5);
  label.SetTxtLblPosY(-3);
  label.SetTxtLblMode(qiv::TTxtLblMode::tlBox);
  label.Font()->SetStyle({qiv::TFontStyle::fsBold});

  const qiv::String dir = qiv::CreateTempDirectory(u"qiv_tour_");
  const qiv::String name = dir + u"/label.xml";
  qiv::TTextFile f(name);
  // Rewrite opens the file for writing, and Close before the std::ifstream read makes the written
  // text available to that second reader.
  f.Rewrite();
  label.WriteToOpenXMLFile(f, false, u"p1", 2);
  f.Close();
  // Binary mode keeps the line ends as written, so the XML is shown byte for byte.
  std::ifstream in(qiv::StringToUtf8(name), std::ios::binary);
  const std::string xml{std::istreambuf_iterator<char>(in), {}};
  out << "A text label written with WriteToOpenXMLFile (id p1, indentation 2):" << xml;

  qiv::TCustomTextLabel copy;
  int notifications = 0;
  // The handler counts every change notification raised while the copy is filled from the file.
  copy.SetOnChange([&notifications](qiv::TObject*) { ++notifications; });
  f.Reset();
  // The id is asked for as "P1" though written as "p1", so the printed result shows how the reader
  // compares ids.
  const bool ok = copy.ReadFromOpenXMLFile(f, u"P1");
  f.Close();
  std::error_code ec;
  // The error_code overload keeps a failed cleanup from throwing; the error is ignored.
  std::filesystem::remove_all(qiv::StringToUtf8(dir), ec);
  out << "ReadFromOpenXMLFile(f, \"P1\") = " << (ok ? "true" : "false") << ": caption \""
      << qiv::StringToUtf8(copy.Caption()) << "\", x = " << copy.PosX() << ", y = " << copy.PosY()
      << ", style " << qiv::StringToUtf8(qiv::XmlNameOf(qiv::xmlTxtLblMode, copy.Mode()))
      << ", font style \"" << qiv::StringToUtf8(qiv::XmlFontStyleStr(copy.Font()->Style()))
      << "\", " << notifications << " OnChange call\n";

  qiv::TCrossHair crosshair;
  // Layer 7 is outside the crosshair's two layers, so the printed layer shows the value the setter
  // settles on.
  crosshair.SetCrossHLayer(7);
  out << "A crosshair asked for layer 7 takes layer " << crosshair.Layer()
      << " (crosshairs have layers 1 and 2).\n";
}

qiv::tool::TourRegistrar labelsTour{21, "qivbase (chart overlays)", ShowLabels};

}  // namespace
