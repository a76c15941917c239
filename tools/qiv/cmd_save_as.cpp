// qiv save-as: asks for the name of a file to save to through the library's
// save dialog and prints it, so that scripts can let a person choose a file.
#include <iostream>
#include <string>

#include "qiv/filesys/univ_save_dialog.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/file_save_dialog.h"
#include "qiv/platform/file_utils.h"
#include "qiv/qivbase/errors.h"
#include "tools/qiv/command.h"

namespace {

using qiv::tool::Args;

void UsageSaveAs(std::ostream& out) {
  out << "Usage: qiv save-as [--params TEXT] [--forbidden DIR] [--name FILE] [--print-index]\n"
         "Asks for the name of a file to save to and prints it. The dialog shows\n"
         "through zenity when a display is available and zenity is installed, and\n"
         "on the terminal when standard input is one. A folder, a name in a folder\n"
         "that does not exist or under a file is refused with the reason, and the\n"
         "dialog asks again.\n"
         "  --params TEXT    dialog settings as attributes: filter=\"Text|*.txt|All|*.*\"\n"
         "                   ext=txt (forced extension), caption=\"...\", initialdir=DIR\n"
         "  --forbidden DIR  refuse names in DIR or below it (asks for another one)\n"
         "  --name FILE      the name to propose\n"
         "  --print-index    print the chosen file type's number (1 = the first type\n"
         "                   of the filter) on a line before the name\n"
         "An existing file is chosen only after a yes to replacing it. Exit status:\n"
         "0 a name was chosen, 1 cancelled, 2 usage error or the dialog could not be\n"
         "shown (errnum $FFFF: no display with zenity and no terminal on standard\n"
         "input; $0002: zenity failed).\n"
         "Examples:\n"
         "  qiv save-as --params 'filter=\"CSV files|*.csv\" ext=csv' --name run.csv\n"
         "  qiv save-as --print-index --params 'filter=\"Text|*.txt|CSV|*.csv\"' |\n"
         "    { read -r type; read -r name; echo \"type $type: $name\"; }\n";
}

int RunSaveAs(const Args& args) {
  qiv::TUnivSaveDialog dlg(nullptr);
  dlg.SetName(u"SaveDialog");
  bool printIndex = false;
  qiv::tool::ArgWalker w(args);
  while (w.Next()) {
    const std::string& a = w.Current();
    if (!w.IsOption()) return qiv::tool::UsageError("save-as", "unexpected argument '" + a + "'");
    if (a == "--print-index") {
      printIndex = true;
      continue;
    }
    if (a != "--params" && a != "--forbidden" && a != "--name")
      return qiv::tool::UsageError("save-as", "unknown option '" + a + "'");
    std::string text;
    if (!w.TakeValue(text)) return qiv::tool::UsageError("save-as", a + " needs a value");
    // Names and the settings (initialdir) map losslessly, so that a name that
    // is not UTF-8 reaches the dialog as it is on disk.
    const qiv::String value = qiv::FileNameToString(text);
    if (a == "--params") {
      dlg.SetParameters(value);
    } else if (a == "--forbidden") {
      // Chosen names come back absolute, so the folder is compared that way too.
      dlg.SetForbiddenDir(qiv::ExpandFileName(value));
    } else {
      dlg.SetFileName(value);
    }
  }

  dlg.SetOnOverwrite([](qiv::TObject*, const qiv::String& name, qiv::TModalResult& reply) {
    reply = qiv::AskYesNoCancel(name + u" already exists. Replace it?");
  });
  dlg.SetOnForbiddenDir([](qiv::TObject*, const qiv::String& path, qiv::TModalResult& reply) {
    const qiv::TModalResult again = qiv::AskYesNoCancel(u"Saving is not allowed in this folder: " +
                                                        path + u"\nChoose another name?");
    reply = again == qiv::mrYes ? qiv::mrNo : qiv::mrCancel;
  });

  bool chosen = false;
  try {
    chosen = dlg.Execute();
  } catch (const qiv::EQIVFileSysError& e) {
    return qiv::tool::Fail("save-as", std::string("cannot show the save dialog: ") + e.what());
  }
  if (!chosen) return qiv::tool::kExitNo;
  // The driver checks that the name reached standard output. The index
  // comes first so that the name, whatever it holds, is the rest.
  if (printIndex) std::cout << dlg.FilterIndex() << "\n";
  std::cout << qiv::StringToFileName(dlg.FileName()) << "\n";
  return qiv::tool::kExitOk;
}

qiv::tool::CommandRegistrar reg{"save-as", "ask for a file name to save to", RunSaveAs,
                                UsageSaveAs};

}  // namespace
