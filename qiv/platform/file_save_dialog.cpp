#include "qiv/platform/file_save_dialog.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "qiv/platform/file_names.h"
#include "qiv/platform/file_utils.h"
#include "qiv/platform/text.h"

extern char** environ;

namespace qiv {

TFileTypeItem& TFileTypeItems::Add() {
  return FItems.emplace_back();
}

TFileTypeItem TFileTypeItems::Items(int32_t ix) const {
  if (ix < 0 || ix >= Count()) return {};
  return FItems[static_cast<std::size_t>(ix)];
}

namespace {

TSaveDialogBackend& InstalledBackend() {
  static TSaveDialogBackend backend;
  return backend;
}

uint32_t gExtendedError = 0;

// The folder a dialog opens in: the one FileName names, else DefaultFolder.
String InitialFolder(const TFileSaveDialog& dialog) {
  const String dir = ExtractFilePath(dialog.GetFileName());
  return dir.empty() ? dialog.DefaultFolder() : dir;
}

// name taken in folder unless it is absolute or there is no folder.
String InFolder(const String& folder, const String& name) {
  if (folder.empty() || (!name.empty() && name.front() == PathDelim)) return name;
  return folder.back() == PathDelim ? folder + name : folder + PathDelim + name;
}

// The ";"-separated patterns of a file mask, blanks around them dropped.
std::vector<String> MaskPatterns(const String& mask) {
  std::vector<String> patterns;
  std::size_t start = 0;
  while (start <= mask.size()) {
    std::size_t end = mask.find(u';', start);
    if (end == String::npos) end = mask.size();
    std::size_t a = start;
    std::size_t b = end;
    while (a < b && mask[a] == u' ') ++a;
    while (b > a && mask[b - 1] == u' ') --b;
    if (b > a) patterns.push_back(mask.substr(a, b - a));
    start = end + 1;
  }
  return patterns;
}

// Runs program with args, its standard output and error captured into output
// and errors, standard input on /dev/null. False when it could not be
// started; status is its exit status, or -1 when a signal ended it.
bool RunCapturing(const std::string& program, const std::vector<std::string>& args,
                  std::string& output, std::string& errors, int& status) {
  int out[2];
  int err[2];
  if (pipe2(out, O_CLOEXEC) != 0) return false;
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // Arguments go to the program as they are, never through a shell, so names
  // and titles cannot inject commands.
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  close(err[1]);
  if (rc != 0) {
    close(out[0]);
    close(err[0]);
    return false;
  }
  // Both pipes are drained together so that neither can fill up and stall
  // the program.
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&output, &errors};
  int openPipes = 2;
  while (openPipes > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        fds[i].fd = -1;
        --openPipes;
      }
    }
  }
  close(out[0]);
  close(err[0]);
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0) {
    if (errno != EINTR) return false;
  }
  status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return true;
}

// Runs zenity; false with cdErrInitialization when it cannot start, fails,
// or cannot reach the display, which it reports with the exit status of a
// cancel and only a warning on standard error.
bool RunZenity(const std::string& program, const std::vector<std::string>& args,
               std::string& output, int& status) {
  std::string errors;
  if (!RunCapturing(program, args, output, errors, status) ||
      (status == 1 && errors.find("cannot open display") != std::string::npos)) {
    SetCommDlgExtendedError(cdErrInitialization);
    return false;
  }
  return true;
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  const std::string dirs = path;
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
    const std::string candidate = dir + "/" + program;
    struct stat st;
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        access(candidate.c_str(), X_OK) == 0)
      return true;
    start = end + 1;
  }
  return false;
}

bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

enum class TAsker : uint8_t { akNone, akZenity, akTerminal };

TAsker AvailableAsker() {
  if ((HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY")) && OnPath("zenity")) return TAsker::akZenity;
  return isatty(STDIN_FILENO) ? TAsker::akTerminal : TAsker::akNone;
}

// An answer line (a typed one or zenity's) without its line end. It may name
// a file, so its bytes map losslessly: a name that is not UTF-8 comes back as
// it was chosen.
String TrimLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return FileNameToString(line);
}

bool ReadAnswer(std::istream& in, String& answer) {
  std::string line;
  if (!std::getline(in, line)) return false;
  answer = TrimLineEnd(line);
  return true;
}

String Trimmed(const String& s) {
  std::size_t a = 0;
  std::size_t b = s.size();
  while (a < b && (s[a] == u' ' || s[a] == u'\t')) ++a;
  while (b > a && (s[b - 1] == u' ' || s[b - 1] == u'\t')) --b;
  return s.substr(a, b - a);
}

// "~" and "~/..." name the home folder, as a shell would expand them.
String ExpandHome(const String& name) {
  if (name.empty() || name[0] != u'~' || (name.size() > 1 && name[1] != PathDelim)) return name;
  const char* home = std::getenv("HOME");
  return home ? FileNameToString(home) + name.substr(1) : name;
}

std::string Utf8(const String& s) {
  return StringToUtf8(s);
}

void ListFileTypes(const TFileSaveDialog& dialog, std::ostream& out) {
  const TFileTypeItems& types = dialog.FileTypes();
  if (types.Count() == 0) return;
  out << "File types:\n";
  for (int32_t i = 0; i < types.Count(); ++i) {
    const TFileTypeItem item = types.Items(i);
    out << (i + 1 == dialog.FileTypeIndex() ? "  * " : "    ") << i + 1 << ") "
        << Utf8(item.DisplayName) << " (" << Utf8(item.FileMask) << ")\n";
  }
}

// stat() of a name; errno tells why it failed.
bool StatName(const String& name, struct stat& st) {
  return ::stat(StringToFileName(name).c_str(), &st) == 0;
}

// A folder as it reads in a message: without its closing separator.
String ShownFolder(String folder) {
  if (folder.size() > 1 && folder.back() == PathDelim) folder.pop_back();
  return folder;
}

// Shows text through `zenity --error`; false with cdErrInitialization when
// zenity could not show it.
bool ZenityNotice(const std::string& program, const TFileSaveDialog& dialog, const String& text) {
  std::vector<std::string> args{"--error", "--no-markup", "--text=" + Utf8(text)};
  if (!dialog.Title().empty()) args.push_back("--title=" + Utf8(dialog.Title()));
  std::string output;
  int status = 0;
  return RunZenity(program, args, output, status);
}

// zenity does not tell which file type was selected. When the chosen name
// fits another type than the current one, that type counts as selected: the
// index moves and OnTypeChange runs on the chosen name, as on the terminal.
// Returns the name after the handler, kept in the chosen folder.
String FollowChosenType(TFileSaveDialog& dialog, const String& chosen) {
  const TFileTypeItems& types = dialog.FileTypes();
  const String fileName = ExtractFileName(chosen);
  if (fileName.empty() ||
      FitsFileTypeMask(fileName, types.Items(dialog.FileTypeIndex() - 1).FileMask))
    return chosen;
  for (int32_t i = 0; i < types.Count(); ++i) {
    if (!FitsFileTypeMask(fileName, types.Items(i).FileMask)) continue;
    dialog.SetFileTypeIndex(i + 1);
    dialog.SetFileName(chosen);
    dialog.DoTypeChange();
    const String renamed = dialog.GetFileName();
    if (renamed.empty()) return chosen;
    // The handler works on the name field, which holds no folder; the folder
    // stays the one the person chose.
    return ExtractFilePath(renamed).empty() ? ExtractFilePath(chosen) + renamed : renamed;
  }
  return chosen;
}

}  // namespace

bool FitsFileTypeMask(const String& name, const String& mask) {
  for (const String& pattern : MaskPatterns(mask))
    if (MatchesMask(name, pattern)) return true;
  return false;
}

String SaveTargetProblem(const String& fileName) {
  if (fileName.empty()) return u"No file name was given.";
  const String cannot = u"Cannot save as " + fileName + u": ";
  if (fileName.back() == PathDelim) return cannot + u"a name ending in \"/\" is a folder.";
  struct stat st;
  if (StatName(fileName, st)) return S_ISDIR(st.st_mode) ? cannot + u"it is a folder." : String();
  const String folder = ExtractFilePath(fileName);
  // A bare name lies in the working directory, which exists.
  if (folder.empty() || StatName(folder, st)) return String();
  const int error = errno;
  if (error == ENOENT) return cannot + u"the folder " + ShownFolder(folder) + u" does not exist.";
  if (error == ENOTDIR) {
    // Some part of the folder is a file: name it, the nearest existing part.
    String part = ShownFolder(folder);
    while (part.size() > 1 && !StatName(part, st))
      part = ShownFolder(ExtractFilePath(ShownFolder(part)));
    return cannot + part + u" is a file, not a folder.";
  }
  return cannot + u"the folder " + ShownFolder(folder) + u": " +
         Utf8ToString(std::strerror(error)) + u".";
}

bool TFileSaveDialog::Execute() {
  SetCommDlgExtendedError(0);
  // A copy: a backend may install another one while it runs.
  const TSaveDialogBackend installed = InstalledBackend();
  FLiveName = FFileName;
  FShowing = true;
  bool confirmed = false;
  try {
    confirmed = installed ? installed(*this) : DefaultSaveDialog(*this);
  } catch (...) {
    FShowing = false;
    throw;
  }
  FShowing = false;
  if (confirmed) FFileName = FLiveName;
  return confirmed;
}

void TFileSaveDialog::DoTypeChange() {
  if (FOnTypeChange) FOnTypeChange(this);
}

void SetSaveDialogBackend(TSaveDialogBackend backend) {
  InstalledBackend() = std::move(backend);
}

uint32_t CommDlgExtendedError() {
  return gExtendedError;
}
void SetCommDlgExtendedError(uint32_t code) {
  gExtendedError = code;
}

bool DefaultSaveDialog(TFileSaveDialog& dialog) {
  switch (AvailableAsker()) {
    case TAsker::akZenity:
      return ZenitySaveDialog(dialog);
    case TAsker::akTerminal:
      return TerminalSaveDialog(dialog, std::cin, std::cerr);
    default:
      SetCommDlgExtendedError(cdErrDialogFailure);
      return false;
  }
}

std::vector<std::string> ZenitySaveArguments(const TFileSaveDialog& dialog) {
  std::vector<std::string> args{"--file-selection", "--save"};
  if (!dialog.Title().empty()) args.push_back("--title=" + Utf8(dialog.Title()));
  const String folder = InitialFolder(dialog);
  const String name = ExtractFileName(dialog.GetFileName());
  if (!folder.empty() || !name.empty()) {
    // zenity wants an absolute start; a trailing separator opens the folder
    // with an empty name field.
    String start = ExpandFileName(InFolder(folder, name));
    if (name.empty() && (start.empty() || start.back() != PathDelim)) start += PathDelim;
    args.push_back("--filename=" + StringToFileName(start));
  }
  const TFileTypeItems& types = dialog.FileTypes();
  for (int32_t i = 0; i < types.Count(); ++i) {
    const TFileTypeItem item = types.Items(i);
    std::string patterns;
    for (const String& p : MaskPatterns(item.FileMask)) {
      // "*.*" means every name here; zenity's glob would want a dot.
      patterns += (patterns.empty() ? "" : " ") + (p == u"*.*" ? std::string("*") : Utf8(p));
    }
    if (patterns.empty()) patterns = "*";
    args.push_back("--file-filter=" + Utf8(item.DisplayName) + " | " + patterns);
  }
  return args;
}

bool ZenitySaveDialog(TFileSaveDialog& dialog, const std::string& program) {
  // A refused answer is dropped whole: the dialog opens again where it
  // started, with the type it started with.
  const String start = dialog.GetFileName();
  const int32_t startType = dialog.FileTypeIndex();
  String notice = dialog.Message();
  for (;;) {
    if (!notice.empty() && !ZenityNotice(program, dialog, notice)) return false;
    std::string output;
    int status = 0;
    if (!RunZenity(program, ZenitySaveArguments(dialog), output, status)) return false;
    if (status == 1) return false;
    const String chosen = TrimLineEnd(output);
    if (status != 0 || chosen.empty()) {
      SetCommDlgExtendedError(cdErrInitialization);
      return false;
    }
    const String name = FollowChosenType(dialog, chosen);
    notice = SaveTargetProblem(name);
    if (notice.empty()) {
      dialog.SetFileName(name);
      return true;
    }
    dialog.SetFileName(start);
    dialog.SetFileTypeIndex(startType);
  }
}

bool TerminalSaveDialog(TFileSaveDialog& dialog, std::istream& in, std::ostream& out) {
  // Always show where a relative answer lands.
  String folder = InitialFolder(dialog);
  if (folder.empty()) folder = GetCurrentDir();
  if (!dialog.Message().empty()) out << Utf8(dialog.Message()) << "\n";
  out << (dialog.Title().empty() ? std::string("Save file") : Utf8(dialog.Title())) << "\n";
  ListFileTypes(dialog, out);
  out << "Type a file name, \"=\" to take the proposed one, \":N\" to switch to file type N;\n"
         "an empty line cancels.\n";
  for (;;) {
    const String proposed = ExtractFileName(dialog.GetFileName());
    out << "Folder: " << StringToFileName(folder) << "\n";
    if (!proposed.empty()) out << "Proposed name: " << StringToFileName(proposed) << "\n";
    out << "File name: " << std::flush;
    String answer;
    if (!ReadAnswer(in, answer)) {
      out << "\n";
      return false;
    }
    answer = Trimmed(answer);
    if (answer.empty()) return false;
    if (answer[0] == u':') {
      int32_t ix = 0;
      if (!TryStrToInt(answer.substr(1), ix) || ix < 1 || ix > dialog.FileTypes().Count()) {
        out << "There is no file type " << Utf8(answer.substr(1)) << ".\n";
        continue;
      }
      dialog.SetFileTypeIndex(ix);
      dialog.DoTypeChange();
      const TFileTypeItem item = dialog.FileTypes().Items(ix - 1);
      out << "File type " << ix << ": " << Utf8(item.DisplayName) << " (" << Utf8(item.FileMask)
          << ")\n";
      continue;
    }
    if (answer == u"=") {
      if (proposed.empty()) {
        out << "There is no proposed name.\n";
        continue;
      }
      answer = proposed;
    }
    const String chosen = ExpandFileName(InFolder(folder, ExpandHome(answer)));
    if (DirectoryExists(chosen)) {
      folder = chosen;
      continue;
    }
    const String problem = SaveTargetProblem(chosen);
    if (!problem.empty()) {
      out << Utf8(problem) << "\n";
      continue;
    }
    dialog.SetFileName(chosen);
    return true;
  }
}

TModalResult AskYesNoCancel(const String& question) {
  switch (AvailableAsker()) {
    case TAsker::akZenity: {
      std::string output;
      int status = 0;
      if (!RunZenity("zenity", {"--question", "--no-markup", "--text=" + Utf8(question)}, output,
                     status))
        return mrCancel;
      return status == 0 ? mrYes : status == 1 ? mrNo : mrCancel;
    }
    case TAsker::akTerminal:
      for (;;) {
        std::cerr << Utf8(question) << " [y = yes, n = no, empty line = cancel] " << std::flush;
        String answer;
        if (!ReadAnswer(std::cin, answer)) return mrCancel;
        answer = LowerCase(Trimmed(answer));
        if (answer.empty()) return mrCancel;
        if (answer == u"y" || answer == u"yes") return mrYes;
        if (answer == u"n" || answer == u"no") return mrNo;
      }
    default:
      return mrCancel;
  }
}

}  // namespace qiv
