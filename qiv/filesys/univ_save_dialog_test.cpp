/*
 * Tests TUnivSaveDialog by replacing the platform save dialog with a scripted backend, so no real
 * dialog is ever shown. Each show records what Execute handed the dialog (title, folder, field
 * text, notice, types) and then plays the next scripted step, which may edit the dialog and
 * confirm or cancel. The tests cover Parameters-driven settings, the forced extension, refusals
 * and re-asking, the overwrite and forbidden-folder replies, the application's own selector, and
 * the numeric attribute readers. Temporary directories give the existence checks real folders and
 * files to find.
 */
#include "qiv/filesys/univ_save_dialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>

#include "qiv/platform/platform_test_util.h"
#include "qiv/platform/text.h"
#include "qiv/qivbase/errors.h"
#include "qiv/univconst/constants.h"

namespace qiv {
namespace {

// What the standard dialog was shown with.
struct Shown {
  // liveName is the field's file name when the dialog appears; message is the notice explaining
  // why the previous answer was refused, empty on the first show.
  String title, folder, liveName, message;
  int32_t typeIndex = 0;
  std::vector<TFileTypeItem> types;
};

// Installs a backend that plays one scripted user step per show and records
// what each show was given. A step returns whether the user confirmed.
class UnivSaveDialogTest : public ::testing::Test {
 protected:
  using Step = std::function<bool(TFileSaveDialog&)>;

  // The record is taken before the step runs, so it shows what Execute prepared rather than what
  // the step changes. A show beyond the script fails the test and returns false, as a cancel step
  // would.
  void SetUp() override {
    SetSaveDialogBackend([this](TFileSaveDialog& d) {
      Shown s{d.Title(), d.DefaultFolder(), d.GetFileName(), d.Message(), d.FileTypeIndex(), {}};
      for (int32_t i = 0; i < d.FileTypes().Count(); ++i) s.types.push_back(d.FileTypes().Items(i));
      shows.push_back(s);
      if (steps.empty()) {
        ADD_FAILURE() << "the dialog was shown more often than scripted";
        return false;
      }
      Step step = steps.front();
      steps.pop_front();
      return step(d);
    });
    // This name appears in every expected error text as Component "SaveDlg1".
    dlg.SetName(u"SaveDlg1");
  }
  // Both the backend and the extended error code are global, so they are reset here to keep one
  // test's failure code out of the next.
  void TearDown() override {
    SetSaveDialogBackend({});
    SetCommDlgExtendedError(0);
  }

  static Step Choose(const String& name) {
    return [name](TFileSaveDialog& d) {
      d.SetFileName(name);
      return true;
    };
  }
  static Step Cancel() {
    return [](TFileSaveDialog&) { return false; };
  }

  // The message of the EQIVFileSysError that Execute raises ("" if none).
  std::string ExecuteError() {
    // Only EQIVFileSysError is caught; any other exception escapes to gtest and fails the test.
    try {
      dlg.Execute();
    } catch (const EQIVFileSysError& e) {
      return e.what();
    }
    return "";
  }

  // Without an owner the fixture owns dlg. steps are consumed front first, one per show, and shows
  // accumulates across Execute calls until a test clears it.
  TUnivSaveDialog dlg{nullptr};
  std::deque<Step> steps;
  std::vector<Shown> shows;
};

// caption becomes the title, initialdir the folder, FilterIndex 2 the type index, and the proposal
// is the FileName set before Execute.
TEST_F(UnivSaveDialogTest, StandardDialogTakesItsSettingsFromParameters) {
  dlg.SetParameters(
      u"filter=\"A files|*.a|B files|*.b|C\" caption=\"Save the run\" initialdir=/tmp/runs");
  dlg.SetFilterIndex(2);
  dlg.SetFileName(u"run.b");
  testutil::TempDir dir;
  // The chosen name lies in a real temp folder so that it passes the check for a missing folder.
  steps = {Choose(dir.File(u"out.b"))};
  EXPECT_TRUE(dlg.Execute());
  ASSERT_EQ(shows.size(), 1u);
  const Shown& s = shows[0];
  EXPECT_EQ(s.title, u"Save the run");
  EXPECT_EQ(s.folder, u"/tmp/runs");
  EXPECT_EQ(s.liveName, u"run.b");
  EXPECT_EQ(s.message, u"");
  EXPECT_EQ(s.typeIndex, 2);
  ASSERT_EQ(s.types.size(), 2u);  // the lone "C" is ignored
  EXPECT_EQ(s.types[0].DisplayName, u"A files");
  EXPECT_EQ(s.types[1].FileMask, u"*.b");
  EXPECT_EQ(dlg.FileName(), dir.File(u"out.b"));
  EXPECT_EQ(dlg.ComponentCount(), 0);  // the platform dialog lives only while shown
}

// Only the file-name part is cut at its first dot: "run.old.txt" becomes "run.dat", the dot in
// folder "a.b" is kept, and ".hidden" becomes ".dat". The folder a.b is created so that the second
// case is not refused.
TEST_F(UnivSaveDialogTest, ForcedExtensionReplacesFromTheFirstDot) {
  testutil::TempDir dir;
  ASSERT_TRUE(CreateDir(dir.File(u"a.b")));
  const struct {
    String chosen, expected;
  } cases[] = {
      {u"C:\\x\\run.old.txt", u"C:\\x\\run.dat"},
      {dir.File(u"a.b/run"), dir.File(u"a.b/run.dat")},
      {dir.File(u".hidden"), dir.File(u".dat")},
  };
  dlg.SetParameters(u"ext=dat");
  for (const auto& c : cases) {
    steps = {Choose(c.chosen)};
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.FileName(), c.expected);
  }
}

// On a cancel the type the user picked (3) is kept, the typed "typed.c" is not, and the starting
// "/w/run" still gets the forced extension, ending as "/w/run.txt".
TEST_F(UnivSaveDialogTest, CancelKeepsTheDialogsValues) {
  dlg.SetParameters(u"filter=\"A|*.a|B|*.b|C|*.c\" ext=txt");
  dlg.SetFileName(u"/w/run");
  steps = {[](TFileSaveDialog& d) {
    d.SetFileTypeIndex(3);
    d.SetFileName(u"typed.c");  // the field's text is dropped on a cancel
    return false;
  }};
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(dlg.FilterIndex(), 3);
  EXPECT_EQ(dlg.FileName(), u"/w/run.txt");

  // Without a name a cancel does not invent one from the extension.
  dlg.SetFileName(u"");
  steps = {Cancel()};
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(dlg.FileName(), u"");
}

// The step sets a nonzero extended error before returning false, which Execute reports as a
// failure rather than a cancel; 0x13002 is expected to appear as $3002.
TEST_F(UnivSaveDialogTest, DialogFailureRaisesWithTheErrorCode) {
  steps = {[](TFileSaveDialog&) {
    SetCommDlgExtendedError(0x13002);
    return false;
  }};
  EXPECT_EQ(ExecuteError(), "Component \"SaveDlg1\": Error in standard dialog (errnum = $3002).");
  // After the raise the platform dialog stays among the component's children, whereas a successful
  // Execute leaves none.
  EXPECT_EQ(dlg.ComponentCount(), 1);  // left to the owner, which frees it

  // The default backend with nobody to ask reports the same way.
  SetSaveDialogBackend([](TFileSaveDialog&) {
    SetCommDlgExtendedError(cdErrDialogFailure);
    return false;
  });
  EXPECT_EQ(ExecuteError(), "Component \"SaveDlg1\": Error in standard dialog (errnum = $FFFF).");
}

// Unlike the forced extension, a type change replaces only the last extension and drops the folder
// ("/w/run.old.txt" with "*.b" gives "run.old.b"). Wildcard masks leave the name alone, a mask
// list uses its first entry, and a name already matching a mask in any letter case keeps its
// folder too.
TEST_F(UnivSaveDialogTest, TypeChangeFollowsTheSelectedMask) {
  const struct {
    const char16_t* mask;
    const char16_t* typed;  // the live field when the type changes
    const char16_t* expected;
  } cases[] = {
      {u"*.b", u"/w/run.old.txt", u"run.old.b"},
      {u"*.b", u"noext", u"noext.b"},
      {u"*.*", u"/w/run.txt", u"/w/run.txt"},
      {u"*.png;*.jpg", u"pic.bmp", u"pic.png"},
      {u"*", u"run.txt", u"run.txt"},
      {u"*.jpg;*.jpeg", u"/w/pic.JPEG", u"/w/pic.JPEG"},  // already of the type: kept
      {u"*.b", u"", u"start.b"},                          // an empty field falls back to FileName
  };
  for (const auto& c : cases) {
    dlg.SetParameters(u"filter=\"A|*.a|B|" + String(c.mask) + u"\"");
    dlg.SetFileName(u"/w/start.a");
    dlg.SetFilterIndex(1);
    String after;
    steps = {[&](TFileSaveDialog& d) {
      d.SetFileName(c.typed);
      d.SetFileTypeIndex(2);
      // after is read inside the step, before the cancel, since a cancel drops the field's text.
      d.DoTypeChange();
      after = d.GetFileName();
      return false;
    }};
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(after, c.expected) << StringToUtf8(c.mask);
  }
}

// The whole flow through the shipped terminal backend: switching the type
// renames the proposal, "=" takes it, the name lands in the dialog's folder.
TEST_F(UnivSaveDialogTest, TerminalBackendRunsTheFlow) {
  testutil::TempDir dir;
  dlg.SetParameters(u"filter=\"Text|*.txt|Data|*.dat\" initialdir=\"" + dir.Path() + u"\"");
  dlg.SetFileName(u"run.txt");
  // The terminal backend reads ":2" to switch to the second type, then "=" to take the renamed
  // proposal.
  std::istringstream in(":2\n=\n");
  std::ostringstream out;
  SetSaveDialogBackend([&](TFileSaveDialog& d) { return TerminalSaveDialog(d, in, out); });
  EXPECT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FileName(), dir.File(u"run.dat"));
  EXPECT_EQ(dlg.FilterIndex(), 2);
  EXPECT_NE(out.str().find("Proposed name: run.dat"), std::string::npos) << out.str();
}

// A name that cannot be saved to is refused, after the forced extension,
// and the dialog opens again in the folder it started in, saying why.
TEST_F(UnivSaveDialogTest, RefusesNamesThatCannotBeSavedTo) {
  testutil::TempDir dir;
  // With ext=csv the choice "dir" becomes "dir.csv", which this folder occupies, so it is refused
  // as a folder. Likewise "file.txt/x" becomes "x.csv" under an existing file.
  ASSERT_TRUE(CreateDir(dir.File(u"dir.csv")));
  std::ofstream(StringToUtf8(dir.File(u"file.txt"))) << "x";
  const struct {
    String chosen;
    String reason;
  } cases[] = {
      {dir.File(u"newdir/"), u"a name ending in \"/\" is a folder."},
      {dir.File(u"dir"), u"it is a folder."},
      {dir.File(u"nodir/deeper/x"),
       u"the folder " + dir.File(u"nodir/deeper") + u" does not exist."},
      {dir.File(u"file.txt/x"), dir.File(u"file.txt") + u" is a file, not a folder."},
  };
  dlg.SetParameters(u"ext=csv");
  for (const auto& c : cases) {
    dlg.SetFileName(u"start.csv");
    shows.clear();
    // The second step gives an acceptable name; the second show must start again from "start.csv"
    // and carry the reason in its notice.
    steps = {Choose(c.chosen), Choose(dir.File(u"good"))};
    EXPECT_TRUE(dlg.Execute()) << StringToUtf8(c.chosen);
    EXPECT_EQ(dlg.FileName(), dir.File(u"good.csv"));
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].message, u"");
    EXPECT_NE(shows[1].message.find(c.reason), String::npos) << StringToUtf8(shows[1].message);
    EXPECT_EQ(shows[1].liveName, u"start.csv");
  }
  // A cancel after a refusal is a cancel.
  shows.clear();
  steps = {Choose(dir.File(u"nodir/x")), Cancel()};
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(shows.size(), 2u);

  // The application's own selector may name what is no file: its answer stands.
  dlg.SetUseStandardDialog(false);
  dlg.SetOnFileSelect([&](TObject*, const String&, TModalResult& action, String& name) {
    name = dir.File(u"dir.csv");
    action = mrOk;
  });
  EXPECT_TRUE(dlg.Execute());
}

TEST_F(UnivSaveDialogTest, OverwriteReplies) {
  testutil::TempDir dir;
  const String existing = dir.File(u"old.txt");
  std::ofstream(StringToUtf8(existing)) << "x";
  const String fresh = dir.File(u"new.txt");

  // With no OnOverwrite set, choosing an existing file raises instead of asking.
  EXPECT_FALSE(dlg.OnOverwrite());
  steps = {Choose(existing)};
  EXPECT_EQ(ExecuteError(), "Component \"SaveDlg1\": Overwrite dialog is not assigned");

  const struct {
    std::vector<TModalResult> replies;
    bool result;
    String fileName;
    int shows;
  } cases[] = {
      {{mrYes}, true, existing, 1},
      {{mrCancel}, false, existing, 1},
      {{mrNo}, true, fresh, 2},  // no: choose again, the second name is new
      {{mrNo, mrYes}, true, existing, 2},
  };
  for (const auto& c : cases) {
    std::vector<String> asked;
    std::size_t next = 0;
    // The handler expects the reply preset to mrNo and the dialog itself as sender, and records
    // every name it is asked about.
    dlg.SetOnOverwrite([&](TObject* sender, const String& name, TModalResult& reply) {
      EXPECT_EQ(sender, &dlg);
      EXPECT_EQ(reply, mrNo);
      asked.push_back(name);
      reply = c.replies[next++];
    });
    shows.clear();
    // The second choice is the existing file again only when a second reply is scripted, so the
    // handler is asked exactly replies.size() times. steps is cleared because one-show cases leave
    // the second step unused.
    steps = {Choose(existing), Choose(c.replies.size() > 1 ? existing : fresh)};
    EXPECT_EQ(dlg.Execute(), c.result);
    EXPECT_EQ(dlg.FileName(), c.fileName);
    EXPECT_EQ(static_cast<int>(shows.size()), c.shows);
    EXPECT_EQ(asked.size(), c.replies.size());
    steps.clear();
  }

  // Any reply other than mrYes, mrNo or mrCancel makes Execute raise.
  dlg.SetOnOverwrite([](TObject*, const String&, TModalResult& reply) { reply = 3; });
  steps = {Choose(existing)};
  EXPECT_EQ(ExecuteError(), "Component \"SaveDlg1\": Invalid reply argument from overwrite dialog");
}

// Without OnFileSelect, custom mode raises before anything is shown.
TEST_F(UnivSaveDialogTest, CustomSelector) {
  dlg.SetUseStandardDialog(false);
  EXPECT_EQ(ExecuteError(), "Component \"SaveDlg1\": File select dialog is not assigned");

  dlg.SetParameters(u"filter=\"A|*.a\" ext=a");
  dlg.SetFileName(u"start");
  // The selector gets Parameters unchanged, the action preset to mrCancel and the current
  // FileName. With no OnFileCheck an existing file goes undetected, so no overwrite prompt is
  // given.
  dlg.SetOnFileSelect(
      [&](TObject* sender, const String& params, TModalResult& action, String& name) {
        EXPECT_EQ(sender, &dlg);
        EXPECT_EQ(params, u"filter=\"A|*.a\" ext=a");
        EXPECT_EQ(action, mrCancel);
        EXPECT_EQ(name, u"start");
        name = u"/etc/passwd";  // exists, but the selector's world has no OnFileCheck
        action = mrOk;
      });
  bool overwriteAsked = false;
  dlg.SetOnOverwrite([&](TObject*, const String&, TModalResult&) { overwriteAsked = true; });
  EXPECT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FileName(), u"/etc/passwd");  // no forced extension outside the standard dialog
  EXPECT_FALSE(overwriteAsked);
  EXPECT_TRUE(shows.empty());

  dlg.SetFileName(u"start");
  // The existence flag arrives preset to false; once the handler reports the file, the overwrite
  // reply mrCancel makes Execute return false.
  dlg.SetOnFileCheck([](TObject*, const String& name, bool& exists) {
    EXPECT_FALSE(exists);
    exists = name == u"/etc/passwd";
  });
  dlg.SetOnOverwrite([](TObject*, const String&, TModalResult& reply) { reply = mrCancel; });
  EXPECT_FALSE(dlg.Execute());

  // Any action other than mrOk counts as a cancel, whatever name the selector returns.
  dlg.SetOnFileSelect([](TObject*, const String&, TModalResult& action, String& name) {
    name = u"ignored";
    action = mrAbort;
  });
  EXPECT_FALSE(dlg.Execute());
}

// The folder match ignores letter case and must end at a separator ("secretive" passes). The
// handler gets the chosen name's folder with its trailing separator and a reply preset to mrYes.
// mrNo asks the selector again, and with no handler the name is accepted.
TEST_F(UnivSaveDialogTest, ForbiddenDirectory) {
  dlg.SetUseStandardDialog(false);
  dlg.SetForbiddenDir(u"/Data/Secret");
  std::deque<String> picks;
  dlg.SetOnFileSelect([&](TObject*, const String&, TModalResult& action, String& name) {
    name = picks.front();
    picks.pop_front();
    action = mrOk;
  });
  const struct {
    std::vector<String> picks;
    bool handler;
    TModalResult reply;
    bool result;
    const char16_t* fileName;
    const char16_t* askedPath;  // "" when the handler must not be asked
  } cases[] = {
      {{u"/data/secret/sub/x.txt", u"/tmp/ok.txt"},
       true,
       mrNo,
       true,
       u"/tmp/ok.txt",
       u"/data/secret/sub/"},
      {{u"/DATA/SECRET/x.txt"}, true, mrCancel, false, u"/DATA/SECRET/x.txt", u"/DATA/SECRET/"},
      {{u"/data/secret/x.txt"}, true, mrYes, true, u"/data/secret/x.txt", u"/data/secret/"},
      {{u"/data/secret/x.txt"}, false, mrNo, true, u"/data/secret/x.txt", u""},
      {{u"/data/secretive/x.txt"}, true, mrCancel, true, u"/data/secretive/x.txt", u""},
      {{u"x.txt"}, true, mrCancel, true, u"x.txt", u""},
  };
  for (const auto& c : cases) {
    picks.assign(c.picks.begin(), c.picks.end());
    String asked;
    if (c.handler) {
      dlg.SetOnForbiddenDir([&](TObject*, const String& path, TModalResult& reply) {
        EXPECT_EQ(reply, mrYes);
        asked = path;
        reply = c.reply;
      });
    } else {
      dlg.SetOnForbiddenDir(nullptr);
    }
    EXPECT_EQ(dlg.Execute(), c.result) << StringToUtf8(c.picks[0]);
    EXPECT_EQ(dlg.FileName(), c.fileName);
    EXPECT_EQ(asked, c.askedPath) << StringToUtf8(c.picks[0]);
    // An empty queue proves that each scripted pick was asked for exactly once.
    EXPECT_TRUE(picks.empty());
  }

  // Drive-letter names split at "\" as well.
  dlg.SetForbiddenDir(u"C:\\Windows");
  picks = {u"c:\\windows\\system32\\x.dll"};
  String asked;
  dlg.SetOnForbiddenDir([&](TObject*, const String& path, TModalResult& reply) {
    asked = path;
    reply = mrCancel;
  });
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(asked, u"c:\\windows\\system32\\");
}

// Choosing again after a forbidden folder starts where the dialog started,
// not inside the forbidden folder.
TEST_F(UnivSaveDialogTest, ForbiddenFolderRestartsInTheStartFolder) {
  testutil::TempDir dir;
  ASSERT_TRUE(CreateDir(dir.File(u"secret")));
  dlg.SetForbiddenDir(dir.File(u"secret"));
  dlg.SetOnForbiddenDir([](TObject*, const String&, TModalResult& reply) { reply = mrNo; });
  // For the relative start "run.txt" ExtractFilePath gives "", so the second show proposes plain
  // "x.txt".
  for (const String& start : {dir.File(u"run.txt"), String(u"run.txt")}) {
    dlg.SetFileName(start);
    shows.clear();
    steps = {Choose(dir.File(u"secret/x.txt")), Choose(dir.File(u"y.txt"))};
    EXPECT_TRUE(dlg.Execute());
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[1].liveName, ExtractFilePath(start) + u"x.txt");
    EXPECT_EQ(dlg.FileName(), dir.File(u"y.txt"));
  }
}

// Parameters holds both N and n, yet the lookups of "n" return N's value and not 9, so attribute
// names are matched without regard to case and the first match is used. Integer parsing stops at
// the first non-digit ("1,5e3" gives 1), 4294967297 wraps to 1, and a leading tab is not skipped,
// giving 0.
TEST_F(UnivSaveDialogTest, ParametersAsNumbers) {
  const struct {
    const char* value;
    int32_t asInt;
    double asDouble;
  } cases[] = {
      {" -42abc", -42, -42},
      {"abc", 0, 0},
      {"+7", 7, 7},
      {"   ", 0, 0},
      {"4294967297", 1, 4294967297.0},  // integers wrap at 32 bits
      {"1,5e3", 1, 1500},
      {"2.", 2, 2},
      {" .25", 0, 0.25},
      {"7,25 m", 7, 7.25},
      {"1e+05x", 1, 1e5},
      {"1e5000", 1, static_cast<double>(uc_MaxDouble)},
      {"-1e5000", -1, -static_cast<double>(uc_MaxDouble)},
      {"1e-5000", 1, 0},
      {"1.5.2", 1, 0},  // a second separator is no number
      {"3e x", 3, 0},   // a blank after the exponent mark is no number
      {"3e", 3, 3},     // a dangling exponent mark is dropped
      {"-.e5", 0, 0},
      {"e5", 0, 0},
      {"\t5", 0, 0},
  };
  for (const auto& c : cases) {
    dlg.SetParameters(u"x=1 N=\"" + U(c.value) + u"\" n=9");
    EXPECT_EQ(dlg.ExtractParamAsInt(u"n"), c.asInt) << c.value;
    EXPECT_DOUBLE_EQ(dlg.ExtractParamAsDouble(u"n"), c.asDouble) << c.value;
    EXPECT_EQ(dlg.ExtractParamAsString(u"N"), U(c.value));
  }
  // An attribute whose value is empty ("b") raises the same "not specified" error as a missing
  // one, while ExtractParamAsString simply returns "" for it.
  dlg.SetParameters(u"a=1 b=\"\"");
  EXPECT_EQ(dlg.ExtractParamAsString(u"missing"), u"");
  for (const char16_t* name : {u"missing", u"b"}) {
    const std::string expected = "Component \"SaveDlg1\": " + StringToUtf8(name) +
                                 " is not specified in property Parameters";
    for (int kind = 0; kind < 2; ++kind) {
      try {
        if (kind == 0) dlg.ExtractParamAsInt(name);
        if (kind == 1) dlg.ExtractParamAsDouble(name);
        ADD_FAILURE() << "no error for " << StringToUtf8(name);
      } catch (const EQIVFileSysError& e) {
        EXPECT_EQ(e.what(), expected);
      }
    }
  }
}

TEST_F(UnivSaveDialogTest, Defaults) {
  TComponent owner(nullptr);
  // The owner registers the dialog as its first component and frees it, so the test never deletes
  // it.
  auto* d = new TUnivSaveDialog(&owner);
  EXPECT_TRUE(d->UseStandardDialog());
  EXPECT_EQ(d->FilterIndex(), 1);
  EXPECT_EQ(d->ForbiddenDir(), u"");
  EXPECT_EQ(d->Parameters(), u"");
  EXPECT_FALSE(d->OnFileSelect() || d->OnFileCheck() || d->OnOverwrite() || d->OnForbiddenDir());
  EXPECT_EQ(owner.Components(0), d);
}

}  // namespace
}  // namespace qiv
