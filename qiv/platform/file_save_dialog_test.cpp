#include "qiv/platform/file_save_dialog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/platform_test_util.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

// Restores the default backend and clears the error code after each test.
class SaveDialogTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetSaveDialogBackend({});
    SetCommDlgExtendedError(0);
  }
};

void AddTypes(TFileSaveDialog& d) {
  TFileTypeItem& a = d.FileTypes().Add();
  a.DisplayName = u"Text files";
  a.FileMask = u"*.txt";
  TFileTypeItem& b = d.FileTypes().Add();
  b.DisplayName = u"Data";
  b.FileMask = u"*.dat;*.csv";
  TFileTypeItem& c = d.FileTypes().Add();
  c.DisplayName = u"All files";
  c.FileMask = u"*.*";
}

TEST_F(SaveDialogTest, ExecuteHandsTheLiveFieldToTheBackend) {
  TFileSaveDialog d(nullptr);
  d.SetFileName(u"start.txt");
  SetCommDlgExtendedError(7);
  String seen;
  SetSaveDialogBackend([&](TFileSaveDialog& dlg) {
    EXPECT_TRUE(dlg.Showing());
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    seen = dlg.GetFileName();
    dlg.SetFileName(u"/tmp/chosen.txt");
    EXPECT_EQ(dlg.FileName(), u"start.txt");  // the property waits for the confirmation
    return true;
  });
  EXPECT_TRUE(d.Execute());
  EXPECT_EQ(seen, u"start.txt");
  EXPECT_EQ(d.FileName(), u"/tmp/chosen.txt");
  EXPECT_FALSE(d.Showing());

  // A cancel keeps the old name; a backend's error code survives Execute.
  SetSaveDialogBackend([](TFileSaveDialog& dlg) {
    dlg.SetFileName(u"typed but cancelled");
    SetCommDlgExtendedError(0x3002);
    return false;
  });
  EXPECT_FALSE(d.Execute());
  EXPECT_EQ(d.FileName(), u"/tmp/chosen.txt");
  EXPECT_EQ(CommDlgExtendedError(), 0x3002u);

  SetSaveDialogBackend([](TFileSaveDialog&) -> bool { throw EConvertError("boom"); });
  EXPECT_THROW(d.Execute(), EConvertError);
  EXPECT_FALSE(d.Showing());
}

TEST_F(SaveDialogTest, OwnerDeletesTheDialog) {
  TComponent owner(nullptr);
  auto* d = new TFileSaveDialog(&owner);
  EXPECT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(owner.Components(0), d);
  EXPECT_EQ(d->ClassName(), u"TFileSaveDialog");
  EXPECT_EQ(d->FileTypes().Items(5).FileMask, u"");
}

struct TerminalCase {
  const char* input;
  bool confirmed;
  const char16_t* fileName;  // relative names are in the fixture's folder
  int32_t typeIndex;
  int typeChanges;
};

TEST_F(SaveDialogTest, TerminalAnswers) {
  testutil::TempDir dir;
  ASSERT_TRUE(CreateDir(dir.File(u"sub")));
  std::ofstream(StringToUtf8(dir.File(u"file"))) << "x";
  const TerminalCase cases[] = {
      {"out.txt\n", true, u"out.txt", 1, 0},
      {"  spaced.txt \r\n", true, u"spaced.txt", 1, 0},
      {"=\n", true, u"run.txt", 1, 0},
      {"\n", false, u"run.txt", 1, 0},
      {"", false, u"run.txt", 1, 0},  // end of input
      {":2\n:3\nx\n", true, u"x", 3, 2},
      {":0\n:4\n:x\n\n", false, u"run.txt", 1, 0},
      {"sub\nin.txt\n", true, u"sub/in.txt", 1, 0},
      {"sub/../up.txt\n", true, u"up.txt", 1, 0},
      // names that cannot be saved to are asked again
      {"newdir/\nnodir/deeper/x\nfile/x\nsub/\nok\n", true, u"sub/ok", 1, 0},
      {"file/x\n\n", false, u"run.txt", 1, 0},
  };
  for (const TerminalCase& c : cases) {
    TFileSaveDialog d(nullptr);
    AddTypes(d);
    d.SetDefaultFolder(dir.Path());
    d.SetFileName(u"run.txt");
    int changes = 0;
    d.SetOnTypeChange([&](TObject* sender) {
      EXPECT_EQ(sender, &d);
      ++changes;
    });
    SetSaveDialogBackend([&](TFileSaveDialog& dlg) {
      std::istringstream in(c.input);
      std::ostringstream out;
      return TerminalSaveDialog(dlg, in, out);
    });
    EXPECT_EQ(d.Execute(), c.confirmed) << c.input;
    EXPECT_EQ(d.FileName(), c.confirmed ? dir.File(c.fileName) : String(c.fileName)) << c.input;
    EXPECT_EQ(d.FileTypeIndex(), c.typeIndex) << c.input;
    EXPECT_EQ(changes, c.typeChanges) << c.input;
  }
}

TEST_F(SaveDialogTest, TerminalShowsTypesAndFollowsTheTypeChange) {
  testutil::TempDir dir;
  const std::string w = StringToUtf8(dir.Path());
  TFileSaveDialog d(nullptr);
  AddTypes(d);
  d.SetTitle(u"Export");
  d.SetMessage(u"Choose again.");
  d.SetFileName(dir.File(u"run.txt"));
  d.SetDefaultFolder(u"/ignored");  // the name's own folder wins
  d.SetOnTypeChange([&](TObject*) { d.SetFileName(u"run.dat"); });
  std::istringstream in(":2\nnodir/x\n=\n");
  std::ostringstream out;
  SetSaveDialogBackend([&](TFileSaveDialog& dlg) { return TerminalSaveDialog(dlg, in, out); });
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName(), dir.File(u"run.dat"));
  const std::string shown = out.str();
  EXPECT_EQ(shown.rfind("Choose again.\nExport\nFile types:\n  * 1) Text files (*.txt)\n"
                        "    2) Data (*.dat;*.csv)\n",
                        0),
            0u)
      << shown;
  EXPECT_NE(shown.find("Folder: " + w + "/\nProposed name: run.txt\n"), std::string::npos);
  EXPECT_NE(
      shown.find("File type 2: Data (*.dat;*.csv)\nFolder: " + w + "/\nProposed name: run.dat"),
      std::string::npos)
      << shown;
  // A refused name keeps the folder and the proposal.
  EXPECT_NE(shown.find("File name: Cannot save as " + w + "/nodir/x: the folder " + w +
                       "/nodir does not exist.\nFolder: " + w + "/\nProposed name: run.dat"),
            std::string::npos)
      << shown;
}

TEST_F(SaveDialogTest, SaveTargetProblems) {
  testutil::TempDir dir;
  ASSERT_TRUE(CreateDir(dir.File(u"sub")));
  std::ofstream(StringToUtf8(dir.File(u"file"))) << "x";
  const struct {
    String name;
    String problem;  // after "Cannot save as NAME: "; "" for none
  } cases[] = {
      {dir.File(u"new.txt"), u""},
      {dir.File(u"file"), u""},  // replacing is asked about elsewhere
      {u"bare-name-in-the-working-directory", u""},
      {dir.File(u"sub"), u"it is a folder."},
      {dir.File(u"sub/"), u"a name ending in \"/\" is a folder."},
      {dir.File(u"new/"), u"a name ending in \"/\" is a folder."},
      {dir.File(u"nodir/deeper/x"),
       u"the folder " + dir.File(u"nodir/deeper") + u" does not exist."},
      {dir.File(u"file/x"), dir.File(u"file") + u" is a file, not a folder."},
      {dir.File(u"file/a/b/x"), dir.File(u"file") + u" is a file, not a folder."},
  };
  for (const auto& c : cases) {
    const String expected =
        c.problem.empty() ? u"" : u"Cannot save as " + c.name + u": " + c.problem;
    EXPECT_EQ(SaveTargetProblem(c.name), expected) << StringToUtf8(c.name);
  }
  EXPECT_EQ(SaveTargetProblem(u""), u"No file name was given.");
}

TEST_F(SaveDialogTest, ZenityArguments) {
  TFileSaveDialog d(nullptr);
  AddTypes(d);
  d.SetTitle(u"Säve; $(rm -rf ~)");
  d.SetDefaultFolder(u"/home/u/");
  d.SetFileName(u"run.txt");
  const std::vector<std::string> expected{"--file-selection",
                                          "--save",
                                          "--title=Säve; $(rm -rf ~)",
                                          "--filename=/home/u/run.txt",
                                          "--file-filter=Text files | *.txt",
                                          "--file-filter=Data | *.dat *.csv",
                                          "--file-filter=All files | *"};
  EXPECT_EQ(ZenitySaveArguments(d), expected);

  TFileSaveDialog bare(nullptr);
  EXPECT_EQ(ZenitySaveArguments(bare), (std::vector<std::string>{"--file-selection", "--save"}));
  bare.SetDefaultFolder(u"/srv/x");
  EXPECT_EQ(ZenitySaveArguments(bare).back(), "--filename=/srv/x/");
}

// A stand-in for zenity: a script that records its arguments, prints what
// it is given and exits with the given status.
// The file-type arguments of a dialog's zenity call, as the log shows them.
std::string FiltersOf(const TFileSaveDialog& d) {
  std::string filters;
  const std::vector<std::string> args = ZenitySaveArguments(d);
  for (const std::string& a : args)
    if (a.rfind("--file-filter=", 0) == 0) filters += (filters.empty() ? "" : " ") + a;
  return filters;
}

String FakeZenity(const testutil::TempDir& dir, const std::string& output, int status,
                  const std::string& warning) {
  const String script = dir.File(u"fake-zenity");
  std::ofstream f(StringToUtf8(script));
  f << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << StringToUtf8(dir.File(u"args")) << "'\n"
    << "printf '" << output << "'\nprintf '" << warning << "' >&2\nexit " << status << "\n";
  f.close();
  chmod(StringToUtf8(script).c_str(), 0755);
  return script;
}

TEST_F(SaveDialogTest, ZenityOutcomes) {
  testutil::TempDir dir;
  const std::string w = StringToUtf8(dir.Path());
  const String run = u"run.txt";
  const struct {
    std::string output;
    int status;
    const char* warning;
    bool confirmed;
    uint32_t error;
    String fileName;
    int32_t typeIndex;
  } cases[] = {
      {w + "/a b.csv\\n", 0, "", true, 0, dir.File(u"a b.csv"), 2},  // type follows the name
      {w + "/a.TXT\\n", 0, "", true, 0, dir.File(u"a.TXT"), 1},
      // a name that is not UTF-8 comes back as its bytes
      {w + "/caf\\351.txt\\n", 0, "", true, 0, dir.File(FileNameToString("caf\xe9.txt")), 1},
      {w + "/a.bin\\n", 0, "Gtk-Message: no parent", true, 0, dir.File(u"a.bin"), 3},
      {"", 1, "Gtk-Message: no parent", false, 0, run, 1},
      // zenity exits as on a cancel when it cannot reach the display
      {"", 1, "Gtk-WARNING **: cannot open display: :9", false, cdErrInitialization, run, 1},
      {"", 0, "", false, cdErrInitialization, run, 1},  // nothing chosen is no success
      {w + "/x.txt\\n", 5, "", false, cdErrInitialization, run, 1},
  };
  for (const auto& c : cases) {
    TFileSaveDialog d(nullptr);
    AddTypes(d);
    d.SetFileName(u"run.txt");
    const std::string program = StringToUtf8(FakeZenity(dir, c.output, c.status, c.warning));
    SetSaveDialogBackend([&](TFileSaveDialog& dlg) { return ZenitySaveDialog(dlg, program); });
    EXPECT_EQ(d.Execute(), c.confirmed) << c.output;
    EXPECT_EQ(CommDlgExtendedError(), c.error) << c.output;
    EXPECT_EQ(d.FileName(), c.fileName) << c.output;
    EXPECT_EQ(d.FileTypeIndex(), c.typeIndex) << c.output;
  }
  std::ifstream args(StringToUtf8(dir.File(u"args")));
  std::string first;
  std::getline(args, first);
  EXPECT_EQ(first, "--file-selection");

  TFileSaveDialog d(nullptr);
  SetSaveDialogBackend([&](TFileSaveDialog& dlg) {
    return ZenitySaveDialog(dlg, StringToUtf8(dir.File(u"no-such-program")));
  });
  EXPECT_FALSE(d.Execute());
  EXPECT_EQ(CommDlgExtendedError(), cdErrInitialization);
}

// A stand-in for zenity that answers each file selection with the next line
// of answers (a cancel when they are used up), logs every call's arguments
// one call a line, and acknowledges notices.
String SequenceZenity(const testutil::TempDir& dir, const std::string& answers) {
  const std::string d = StringToUtf8(dir.Path());
  std::ofstream(d + "/answers") << answers;
  const String script = dir.File(u"seq-zenity");
  std::ofstream f(StringToUtf8(script));
  f << "#!/bin/sh\necho \"$*\" >> '" << d << "/log'\n"
    << "[ \"$1\" = --error ] && exit 0\n"
    << "n=$(( $(cat '" << d << "/count' 2>/dev/null || echo 0) + 1 ))\necho $n > '" << d
    << "/count'\nline=$(sed -n \"${n}p\" '" << d << "/answers')\n"
    << "[ -z \"$line\" ] && exit 1\nprintf '%s\\n' \"$line\"\n";
  f.close();
  chmod(StringToUtf8(script).c_str(), 0755);
  return script;
}

std::string ReadText(const String& name) {
  std::ifstream in(StringToUtf8(name));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// zenity's answer goes through the same checks as a typed one: a name that
// cannot be saved to brings a notice and the selection again, from where it
// started; a name of another type moves the type and runs the handler.
TEST_F(SaveDialogTest, ZenityAsksAgainAndFollowsTheType) {
  testutil::TempDir dir;
  const std::string w = StringToUtf8(dir.Path());
  std::ofstream(w + "/file") << "x";
  const std::string program = StringToUtf8(
      SequenceZenity(dir, w + "/file/x.txt\n" + w + "/nodir/x.txt\n" + w + "/r.csv\n"));
  TFileSaveDialog d(nullptr);
  AddTypes(d);
  d.SetFileName(dir.File(u"run.txt"));
  d.SetMessage(u"Pick again.");
  String handlerSaw;
  d.SetOnTypeChange([&](TObject*) {
    handlerSaw = d.GetFileName();
    d.SetFileName(u"r.dat");
  });
  SetSaveDialogBackend([&](TFileSaveDialog& dlg) { return ZenitySaveDialog(dlg, program); });
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(handlerSaw, dir.File(u"r.csv"));
  EXPECT_EQ(d.FileName(), dir.File(u"r.dat"));  // the handler's name, in the chosen folder
  EXPECT_EQ(d.FileTypeIndex(), 2);
  const std::string select = "--file-selection --save --filename=" + w + "/run.txt";
  EXPECT_EQ(ReadText(dir.File(u"log")),
            "--error --no-markup --text=Pick again.\n" + select + " " + FiltersOf(d) +
                "\n--error --no-markup --text=Cannot save as " + w + "/file/x.txt: " + w +
                "/file is a file, not a folder.\n" + select + " " + FiltersOf(d) +
                "\n--error --no-markup --text=Cannot save as " + w + "/nodir/x.txt: the folder " +
                w + "/nodir does not exist.\n" + select + " " + FiltersOf(d) + "\n");

  // Every answer refused, then a cancel: no name, no error.
  std::remove((w + "/count").c_str());
  std::ofstream(w + "/answers") << w + "/\n" + w + "/file/y.txt\n";
  d.SetMessage(u"");
  EXPECT_FALSE(d.Execute());
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(d.FileName(), dir.File(u"r.dat"));
}

// With no display and standard input not a terminal nobody can be asked:
// the default backend fails with its code instead of pretending a cancel.
TEST_F(SaveDialogTest, DefaultFailsWhenNobodyCanBeAsked) {
  const char* display = std::getenv("DISPLAY");
  const std::string savedDisplay = display ? display : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  const int savedStdin = dup(STDIN_FILENO);
  const int devNull = open("/dev/null", O_RDONLY);
  dup2(devNull, STDIN_FILENO);
  close(devNull);

  TFileSaveDialog d(nullptr);
  d.SetFileName(u"keep.txt");
  const bool confirmed = d.Execute();
  const uint32_t error = CommDlgExtendedError();
  const TModalResult asked = AskYesNoCancel(u"Overwrite?");

  dup2(savedStdin, STDIN_FILENO);
  close(savedStdin);
  if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(error, cdErrDialogFailure);
  EXPECT_EQ(d.FileName(), u"keep.txt");
  EXPECT_EQ(asked, mrCancel);
}

}  // namespace
}  // namespace qiv
