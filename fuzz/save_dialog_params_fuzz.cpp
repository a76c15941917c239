// Feeds arbitrary text to the save dialog as its Parameters: reads the typed
// parameters, and runs a whole Execute whose backend walks through every file
// type of the filter and confirms a name taken from the same text.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "qiv/filesys/univ_save_dialog.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/text.h"
#include "qiv/qivbase/errors.h"
#include "qiv/univconst/constants.h"

namespace {

void ReadParameters(const qiv::TUnivSaveDialog& dlg) {
  for (const char16_t* name : {u"n", u"v", u"ext", u""}) {
    (void)dlg.ExtractParamAsString(name);
    try {
      (void)dlg.ExtractParamAsInt(name);
      const double v = dlg.ExtractParamAsDouble(name);
      if (std::isnan(v) || std::fabs(v) > static_cast<double>(qiv::uc_MaxDouble)) __builtin_trap();
    } catch (const qiv::EQIVFileSysError&) {
      // a missing or empty attribute
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qiv::String text =
      qiv::AnsiToString(std::string(reinterpret_cast<const char*>(data), size));
  qiv::TUnivSaveDialog dlg(nullptr);
  dlg.SetParameters(text);
  ReadParameters(dlg);
  // The text as the value of every attribute the scanners read.
  qiv::String quoted;
  for (qiv::Char c : text)
    if (c != u'"') quoted.push_back(c);
  dlg.SetParameters(u"n=\"" + quoted + u"\" v=\"" + quoted + u"\"");
  ReadParameters(dlg);

  dlg.SetParameters(text);
  // A file name as the disk may hold it: bytes that need not be UTF-8.
  dlg.SetFileName(qiv::FileNameToString(
      std::string(reinterpret_cast<const char*>(data), std::min<size_t>(size, 64))));
  dlg.SetForbiddenDir(text.substr(0, text.size() / 2));
  dlg.SetOnOverwrite(
      [](qiv::TObject*, const qiv::String&, qiv::TModalResult& r) { r = qiv::mrYes; });
  // The dialog asks again while the answer cannot be saved to; a person who
  // keeps giving such a name ends by cancelling, and so does this one.
  int asked = 0;
  qiv::SetSaveDialogBackend([&](qiv::TFileSaveDialog& d) {
    if (++asked > 3) return false;
    for (int32_t i = 0; i <= d.FileTypes().Count() + 1; ++i) {
      d.SetFileTypeIndex(i);
      d.DoTypeChange();
    }
    d.SetFileName(d.GetFileName() + text.substr(text.size() / 2));
    return true;
  });
  try {
    (void)dlg.Execute();
  } catch (const qiv::EQIVFileSysError&) {
  }
  return 0;
}
