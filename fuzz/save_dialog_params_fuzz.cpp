// Feeds arbitrary text to the save dialog as its Parameters: reads the typed
// parameters, and runs a whole Execute whose backend walks through every file
// type of the filter and confirms a name taken from the same text. Then the
// input scripts a second Execute: the first byte chooses the mode (standard
// dialog or the application's selector) and which events are assigned, each
// further byte answers one question the dialog asks (the backend confirms a
// name, cancels or fails; the forbidden-directory and overwrite replies). Its
// result, raised error and final FileName are checked against a small model
// of the dialog's loop.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "qiv/filesys/univ_save_dialog.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/file_utils.h"
#include "qiv/platform/text.h"
#include "qiv/qivbase/errors.h"
#include "qiv/univconst/constants.h"

namespace {

void MustHold(bool condition) {
  if (!condition) __builtin_trap();
}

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

void RunOnText(const uint8_t* data, size_t size) {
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
  qiv::SetSaveDialogBackend({});
}

// The scripted Execute. Names are chosen from four: new or existing, inside
// or outside the forbidden directory; the existing ones exist on disk.
const std::string& Base() {
  static const std::string base = [] {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("qiv_save_dialog_fuzz_" + std::to_string(getpid()));
    for (const char* sub : {"ok", "forbidden"}) {
      std::filesystem::create_directories(dir / sub);
      std::ofstream(dir / sub / "exists.txt") << "x";
    }
    return dir.string();
  }();
  return base;
}

qiv::String ScriptName(uint8_t choice) {
  static const char* const names[] = {"/ok/new.txt", "/ok/exists.txt", "/forbidden/new.txt",
                                      "/forbidden/exists.txt"};
  return qiv::Utf8ToString(Base() + names[choice % 4]);
}
bool Forbidden(uint8_t choice) {
  return choice % 4 >= 2;
}
bool Exists(uint8_t choice) {
  return choice % 2 == 1;
}

// The answers in script order; past the end every question is answered by
// cancelling, so each run ends.
class Script {
 public:
  Script(const uint8_t* p, size_t n) : FP(p), FN(n) {}
  bool Next(uint8_t& b) {
    if (FAt >= FN) return false;
    b = FP[FAt++];
    return true;
  }

 private:
  const uint8_t* FP;
  size_t FN;
  size_t FAt = 0;
};

constexpr qiv::TModalResult kReplies[] = {qiv::mrYes, qiv::mrNo, qiv::mrCancel, qiv::mrIgnore};

struct Flags {
  bool custom, selectAssigned, checkAssigned, forbiddenAssigned, overwriteAssigned;
};

enum class Outcome { Accepted, Declined, Raised };

struct Expected {
  Outcome outcome;
  qiv::String fileName;
};

// What the dialog's loop does with the script: choose, settle the forbidden
// directory, then the overwrite question, until one of them ends it.
Expected Model(const Flags& f, Script s, qiv::String fileName) {
  for (;;) {
    uint8_t b = 0;
    if (f.custom) {
      if (!f.selectAssigned) return {Outcome::Raised, fileName};
      if (!s.Next(b) || b % 2 == 1) return {Outcome::Declined, fileName};
    } else {
      if (!s.Next(b) || b % 3 == 1) return {Outcome::Declined, fileName};
      if (b % 3 == 2) return {Outcome::Raised, fileName};
    }
    const uint8_t choice = static_cast<uint8_t>(b / 3);
    fileName = ScriptName(choice);
    if (Forbidden(choice)) {
      uint8_t r = 2;
      const qiv::TModalResult reply = !f.forbiddenAssigned ? qiv::mrYes
                                      : s.Next(r)          ? kReplies[r % 4]
                                                           : qiv::mrCancel;
      if (reply == qiv::mrCancel) return {Outcome::Declined, fileName};
      if (reply != qiv::mrYes) {
        // Another name is chosen starting from the folder the dialog started
        // in (that of "start.txt": none), not from the forbidden one.
        fileName = fileName.substr(fileName.rfind(u'/') + 1);
        continue;
      }
    }
    const bool exists = Exists(choice) && (!f.custom || f.checkAssigned);
    if (!exists) return {Outcome::Accepted, fileName};
    if (!f.overwriteAssigned) return {Outcome::Raised, fileName};
    uint8_t r = 2;
    const qiv::TModalResult reply = s.Next(r) ? kReplies[r % 4] : qiv::mrCancel;
    if (reply == qiv::mrYes) return {Outcome::Accepted, fileName};
    if (reply == qiv::mrCancel) return {Outcome::Declined, fileName};
    if (reply != qiv::mrNo) return {Outcome::Raised, fileName};
  }
}

void RunScripted(const uint8_t* data, size_t size) {
  if (size < 1) return;
  const Flags f{(data[0] & 1) != 0, (data[0] & 2) != 0, (data[0] & 4) != 0, (data[0] & 8) != 0,
                (data[0] & 16) != 0};
  const qiv::String initial = u"start.txt";
  const Expected want = Model(f, Script(data + 1, size - 1), initial);

  Script script(data + 1, size - 1);
  qiv::TUnivSaveDialog dlg(nullptr);
  dlg.SetParameters(u"filter=\"Text|*.txt|All|*.*\" ext=\"txt\" caption=\"Save\"");
  dlg.SetFileName(initial);
  dlg.SetForbiddenDir(qiv::Utf8ToString(Base() + "/forbidden"));
  dlg.SetUseStandardDialog(!f.custom);
  qiv::SetSaveDialogBackend([&](qiv::TFileSaveDialog& d) {
    uint8_t b = 0;
    if (!script.Next(b) || b % 3 == 1) return false;
    if (b % 3 == 2) {
      qiv::SetCommDlgExtendedError(qiv::cdErrInitialization);
      return false;
    }
    d.SetFileName(ScriptName(static_cast<uint8_t>(b / 3)));
    return true;
  });
  if (f.selectAssigned)
    dlg.SetOnFileSelect(
        [&](qiv::TObject*, const qiv::String&, qiv::TModalResult& action, qiv::String& name) {
          uint8_t b = 0;
          if (!script.Next(b) || b % 2 == 1) {
            action = qiv::mrCancel;
            return;
          }
          action = qiv::mrOk;
          name = ScriptName(static_cast<uint8_t>(b / 3));
        });
  if (f.checkAssigned)
    dlg.SetOnFileCheck([](qiv::TObject*, const qiv::String& name, bool& exists) {
      exists = qiv::FileExists(name);
    });
  auto reply = [&](qiv::TModalResult& r) {
    uint8_t b = 0;
    r = script.Next(b) ? kReplies[b % 4] : qiv::mrCancel;
  };
  if (f.forbiddenAssigned)
    dlg.SetOnForbiddenDir(
        [&](qiv::TObject*, const qiv::String&, qiv::TModalResult& r) { reply(r); });
  if (f.overwriteAssigned)
    dlg.SetOnOverwrite([&](qiv::TObject*, const qiv::String&, qiv::TModalResult& r) { reply(r); });

  Outcome got = Outcome::Raised;
  try {
    got = dlg.Execute() ? Outcome::Accepted : Outcome::Declined;
  } catch (const qiv::EQIVFileSysError&) {
  }
  qiv::SetSaveDialogBackend({});
  MustHold(got == want.outcome);
  if (got != Outcome::Raised) MustHold(dlg.FileName() == want.fileName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RunOnText(data, size);
  RunScripted(data, size);
  return 0;
}
