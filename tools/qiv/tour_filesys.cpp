// Tour lines of the filesys unit: path names, the ASC header, passwords and
// the system's directories.
#include <ostream>

#include "qiv/filesys.h"
#include "qiv/platform/streams.h"
#include "qiv/platform/text.h"
#include "tools/qiv/command.h"

namespace {

// Writes one tour section about filesys: path helpers, header parsing, password making and system
// lookups. Each helper is called on fixed inputs, and the results go out as UTF-8 lines. Text
// converts each returned qiv::String for the narrow output stream.
std::string Text(const qiv::String& s) {
  return qiv::StringToUtf8(s);
}

void ShowFilesys(std::ostream& out) {
  out << "StripExtension(\"C:\\data\\run.2024.csv\") = \""
      << Text(qiv::StripExtension(u"C:\\data\\run.2024.csv")) << "\"; ParentDir(\"/usr/lib/\") = \""
      << Text(qiv::ParentDir(u"/usr/lib/")) << "\"\n";
  out << "AbridgeFilePath(\"C:\\Programs\\Data\\Sub\\file.txt\", 20) = \""
      << Text(qiv::AbridgeFilePath(u"C:\\Programs\\Data\\Sub\\file.txt", 20)) << "\"\n";
  out << "IsDOS83Path: \"C:\\DOCUME~1\\FILE.TXT\" " << qiv::IsDOS83Path(u"C:\\DOCUME~1\\FILE.TXT")
      << ", \"C:\\Documents\\x\" " << qiv::IsDOS83Path(u"C:\\Documents\\x") << "\n";

  // The in-memory text holds a title line, two integer lines, a line of four boolean words in
  // mixed case, and then data, so the header reader has every field to fill.
  qiv::TStringStream asc{std::string("Calibration run\n12\n40\nTRUE FALSE false True\n0.5 1.5\n")};
  qiv::String title;
  int32_t n1 = 0, n2 = 0;
  bool f1, f2, f3, f4;
  // The stream's position after the call is printed, which marks where the header reading stopped
  // and the data lines begin.
  const int32_t status = qiv::ReadHeaderOfASC(asc, title, n1, n2, f1, f2, f3, f4);
  out << "ReadHeaderOfASC: status " << status << ", \"" << Text(title) << "\", " << n1 << ", " << n2
      << ", flags " << f1 << f2 << f3 << f4 << "; the data starts at byte " << asc.Position()
      << "\n";

  out << "InventPassword(8), drawn from the system's secure generator: "
      << Text(qiv::InventPassword(8)) << "\n";
  // Both results depend on the machine the tour runs on, so this line differs between systems.
  out << "GetTempDir = \"" << Text(qiv::GetTempDir()) << "\"; GetProgAssoc(\"txt\") = \""
      << Text(qiv::GetProgAssoc(u"txt")) << "\"\n";
}

// Key 90 orders this section after the lower-keyed unit sections and before the tool's own section
// at 1000.
qiv::tool::TourRegistrar filesysTour{90, "filesys", ShowFilesys};

}  // namespace
