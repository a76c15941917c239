// qiv grep: prints the lines of files (or of standard input) that hold a
// match of TGrep patterns, with the grep options people use every day. The
// choice of lines is the line filter's (grep_filter.h); this file reads the
// files, walks directories for -r and writes what was asked for.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "qiv/platform/file_names.h"
#include "tools/qiv/command.h"
#include "tools/qiv/grep_filter.h"

namespace {

using qiv::tool::Args;

struct Options {
  qiv::tool::GrepSettings filter;
  bool numbers = false, count = false, filesOnly = false, quiet = false, onlyMatching = false;
  bool recursive = false, lineBuffered = false, color = false;
  int names = -1;  // -1: when several files, 0: never (-h), 1: always (-H)
};

constexpr std::string_view kMatchColor = "\33[01;31m\33[K";
constexpr std::string_view kColorEnd = "\33[m\33[K";

class Searcher {
 public:
  Searcher(const Options& opt, qiv::tool::GrepFilter& filter) : FOpt(opt), FFilter(filter) {}

  // Searches the file or directory operand name ("-" = standard input);
  // false when something could not be read (a message is on stderr then).
  // The files of a directory are shown as "shown/NAME", or as NAME alone
  // when shown is empty (the working directory that -r searches by default).
  bool SearchOperand(const std::string& name, const std::string& shown, bool showName) {
    FShowName = showName;
    if (name == "-") return SearchFd(STDIN_FILENO, "(standard input)");
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Trouble(name, errno);
    struct stat st {};
    bool ok = true;
    if (fstat(fd, &st) != 0) {
      ok = Trouble(name, errno);
    } else if (S_ISDIR(st.st_mode)) {
      ok = FOpt.recursive ? Walk(fd, shown) : Trouble(name, EISDIR);
    } else {
      ok = SearchFd(fd, name);
    }
    close(fd);
    return ok;
  }

  bool AnySelected() const { return FAnySelected; }
  // True once nothing more needs to be read: -q has its answer, or standard
  // output failed.
  bool Finished() const { return FQuit; }
  bool WriteFailed() const { return FWriteFailed; }

  // Hands the gathered output to standard output. The driver reports a
  // failed write once the command returns; the search stops at the first.
  void Flush() {
    std::cout.write(FPending.data(), static_cast<std::streamsize>(FPending.size()));
    std::cout.flush();
    FPending.clear();
    if (!std::cout) FWriteFailed = FQuit = true;
  }

 private:
  static bool Trouble(const std::string& name, int error) {
    qiv::tool::Fail("grep", name + ": " + std::strerror(error));
    return false;
  }

  // The entries of an open directory in name order, then each of them:
  // directories by their descriptor, regular files; symbolic links and
  // devices are passed over, so the walk never leaves the tree or blocks.
  bool Walk(int dirFd, const std::string& path) {
    const int listFd = dup(dirFd);
    DIR* dir = listFd >= 0 ? fdopendir(listFd) : nullptr;
    if (!dir) {
      if (listFd >= 0) close(listFd);
      return Trouble(path, errno);
    }
    std::vector<qiv::String> names;
    errno = 0;
    while (const dirent* e = readdir(dir)) {
      const std::string_view n = e->d_name;
      if (n != "." && n != "..") names.push_back(qiv::FileNameToString(n));
    }
    const int readError = errno;
    closedir(dir);
    if (readError != 0) return Trouble(path, readError);
    std::sort(names.begin(), names.end());
    bool ok = true;
    const std::string prefix = path.empty() || path.back() == '/' ? path : path + "/";
    for (const qiv::String& n : names) {
      if (FQuit) break;
      const std::string bytes = qiv::StringToFileName(n);
      const std::string shown = prefix + bytes;
      struct stat st {};
      if (fstatat(dirFd, bytes.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        ok = Trouble(shown, errno);
        continue;
      }
      if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) continue;
      const int flags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | (S_ISDIR(st.st_mode) ? O_DIRECTORY : 0);
      const int fd = openat(dirFd, bytes.c_str(), flags);
      if (fd < 0) {
        ok = Trouble(shown, errno);
        continue;
      }
      ok &= S_ISDIR(st.st_mode) ? Walk(fd, shown) : SearchFd(fd, shown);
      close(fd);
    }
    return ok;
  }

  // Searches what fd reads. Blocks are read straight behind the unfinished
  // line of the block before; only what follows the last line end is carried
  // over, so memory grows with the longest line, not with the file.
  bool SearchFd(int fd, const std::string& name) {
    FName = name;
    FLineNo = 0;
    FSelected = 0;
    FFileDone = false;
    constexpr size_t kBlock = size_t{128} << 10;
    std::string buf;
    size_t used = 0;
    bool ok = true;
    while (!FFileDone && !FQuit) {
      if (buf.size() < used + kBlock) buf.resize(used + kBlock);
      const ssize_t n = read(fd, buf.data() + used, kBlock);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ok = Trouble(name, errno);
        break;
      }
      if (n == 0) break;
      const size_t fresh = used;
      used += static_cast<size_t>(n);
      const void* lastNl = memrchr(buf.data() + fresh, '\n', static_cast<size_t>(n));
      if (!lastNl) continue;
      const size_t lineEnd = static_cast<size_t>(static_cast<const char*>(lastNl) - buf.data()) + 1;
      SearchLines(std::string_view(buf.data(), lineEnd));
      std::memmove(buf.data(), buf.data() + lineEnd, used - lineEnd);
      used -= lineEnd;
    }
    if (ok && !FFileDone && !FQuit && used > 0) {
      buf.resize(used);
      buf += '\n';
      SearchLines(buf);
    }
    if (FOpt.count && !FOpt.quiet && !FOpt.filesOnly && !FQuit) {
      if (FShowName) Put(FName + ":");
      Put(std::to_string(FSelected) + "\n");
    }
    return ok;
  }

  // Output is gathered here and handed to standard output in large pieces,
  // or line by line where someone may be watching.
  void Put(std::string_view s) {
    FPending.append(s);
    if (FPending.size() >= (size_t{64} << 10)) Flush();
  }
  void EndLine() {
    Put("\n");
    if (FOpt.lineBuffered) Flush();
  }

  // The lines of text, each ending with '\n'.
  void SearchLines(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && !FFileDone && !FQuit) {
      size_t end = 0;
      const size_t start = FFilter.NextSelected(text, pos, end);
      if (start == std::string_view::npos) {
        if (FOpt.numbers)
          FLineNo += static_cast<int64_t>(qiv::tool::CountNewlines(text.substr(pos)));
        break;
      }
      if (FOpt.numbers)
        FLineNo += static_cast<int64_t>(qiv::tool::CountNewlines(text.substr(pos, start - pos)));
      Selected(text.substr(start, end - start));
      pos = end;
    }
  }

  // A run of selected lines, each ending with '\n'.
  void Selected(std::string_view run) {
    FAnySelected = true;
    if (FOpt.quiet) {
      FQuit = true;
      return;
    }
    if (FOpt.filesOnly) {
      Put(FName);
      EndLine();
      FFileDone = true;
      return;
    }
    if (FOpt.count) {
      // Without -v a run is one matching line.
      FSelected += FOpt.filter.invert ? static_cast<int64_t>(qiv::tool::CountNewlines(run)) : 1;
      return;
    }
    // Plain lines need no splitting: the run goes out as it stands.
    const bool plain = !FShowName && !FOpt.numbers && !FOpt.onlyMatching && !FOpt.color;
    if (plain && !FOpt.lineBuffered) {
      Put(run);
      return;
    }
    size_t pos = 0;
    while (pos < run.size() && !FQuit) {
      const size_t nl = run.find('\n', pos);
      ++FLineNo;
      Line(run.substr(pos, nl - pos));
      pos = nl + 1;
    }
  }

  void Prefix() {
    if (FShowName) Put(FName + ":");
    if (FOpt.numbers) Put(std::to_string(FLineNo) + ":");
  }

  // One selected line, without its '\n'.
  void Line(std::string_view line) {
    // Lines selected by -v hold no match to show or highlight.
    const bool wantMatches = (FOpt.onlyMatching || FOpt.color) && !FOpt.filter.invert;
    if (wantMatches) FFilter.FindMatches(line, FMatches);
    if (FOpt.onlyMatching) {
      if (FOpt.filter.invert) return;
      for (const auto& [from, to] : FMatches) {
        Prefix();
        if (FOpt.color) Put(kMatchColor);
        Put(line.substr(from, to - from));
        if (FOpt.color) Put(kColorEnd);
        EndLine();
      }
      return;
    }
    Prefix();
    if (!wantMatches) {
      Put(line);
    } else {
      size_t shown = 0;
      for (const auto& [from, to] : FMatches) {
        Put(line.substr(shown, from - shown));
        Put(kMatchColor);
        Put(line.substr(from, to - from));
        Put(kColorEnd);
        shown = to;
      }
      Put(line.substr(shown));
    }
    EndLine();
  }

  const Options& FOpt;
  qiv::tool::GrepFilter& FFilter;
  std::string FPending;
  std::string FName;
  bool FShowName = false;
  int64_t FLineNo = 0;
  int64_t FSelected = 0;
  bool FFileDone = false;
  bool FQuit = false;
  bool FAnySelected = false;
  bool FWriteFailed = false;
  std::vector<std::pair<size_t, size_t>> FMatches;
};

void UsageGrep(std::ostream& out) {
  out << "Usage: qiv grep [OPTION...] PATTERN [FILE...]\n"
         "       qiv grep [OPTION...] -e PATTERN... [FILE...]\n"
         "  Prints the lines that hold a match of PATTERN (standard input without FILE or\n"
         "  for \"-\"), with the file name in front when there are several files.\n"
         "  -e PATTERN  a pattern; give -e more than once to select lines matching any\n"
         "  -F  the patterns are plain strings     -w  matches must be whole words\n"
         "  -i  ignore the case of A-Z only (other letters, such as \xc3\xa9 and \xc3\x89, "
         "differ)\n"
         "  -v  select the lines without a match   -o  print only the matches, one a line\n"
         "  -n  number the lines                   -c  print only how many lines were selected\n"
         "  -l  print only the file names          -q  print nothing, stop at the first match\n"
         "  -H / -h  always / never show file names\n"
         "  -r  search directories recursively (symbolic links inside are not followed)\n"
         "  --color[=WHEN]  highlight matches: auto (on a terminal, the default WHEN),\n"
         "                  always or never\n"
         "  --line-buffered  write each line at once (always so on a terminal)\n"
         "  Exit status 0 when a line was selected, 1 when none was, 2 on a bad pattern,\n"
         "  an unreadable file (the others are still searched) or a write error.\n"
         "  PATTERN: literal characters, \\x for x itself, \\#hh for code hh, . any\n"
         "  character, ^ and $ the line's start and end, [a-z0-9] and [^...] sets of\n"
         "  codes 0-255, (abc) a literal group; *, + and ? repeat the character, set, .\n"
         "  or group before them. There is no alternation (a|b) and no counted\n"
         "  repetition (x{2}): those characters are literal. Lines are UTF-8; other\n"
         "  bytes count as 8-bit characters.\n"
         "Example:\n  qiv grep -rn --color 'colou?r' notes/\n";
}

// "--color", "--color=WHEN" (also spelled "colour"); -1 when a is not one.
int ColorOption(const std::string& a, bool& on) {
  for (const std::string_view name : {"--color", "--colour"}) {
    if (a.rfind(name, 0) != 0) continue;
    const std::string_view rest = std::string_view(a).substr(name.size());
    if (rest.empty() || rest == "=auto" || rest == "=tty" || rest == "=if-tty") {
      on = isatty(STDOUT_FILENO) != 0;
      return 1;
    }
    if (rest == "=always" || rest == "=yes" || rest == "=force") return on = true, 1;
    if (rest == "=never" || rest == "=no" || rest == "=none") return on = false, 1;
    return 0;  // a WHEN that is not known
  }
  return -1;
}

int RunGrep(const Args& args) {
  Options opt;
  std::vector<std::string> operands, patterns;
  qiv::tool::ArgWalker w(args);
  while (w.Next()) {
    std::string a = w.Current();
    if (!w.IsOption()) {
      operands.push_back(a);
      continue;
    }
    if (a.rfind("--", 0) == 0) {
      // The walker holds a "--name=value" value apart; --color reads it whole.
      std::string value;
      if (w.HasInlineValue() && w.TakeValue(value)) a += "=" + value;
      const int color = ColorOption(a, opt.color);
      if (color == 0)
        return qiv::tool::UsageError("grep", "invalid argument for --color: '" + a + "'");
      if (color == 1) continue;
      if (a == "--line-buffered") {
        opt.lineBuffered = true;
        continue;
      }
      return qiv::tool::UsageError("grep", "unknown option '" + a + "'");
    }
    // Single-letter options, also run together as in "-in"; -e takes the
    // rest of the word or the next argument as its pattern.
    for (size_t i = 1; i < a.size(); ++i) {
      switch (a[i]) {
        case 'e': {
          std::string value = a.substr(i + 1);
          if (value.empty() && !w.TakeValue(value))
            return qiv::tool::UsageError("grep", "option '-e' needs a PATTERN");
          patterns.push_back(value);
          i = a.size();
          break;
        }
        case 'i':
          opt.filter.ignoreCase = true;
          break;
        case 'v':
          opt.filter.invert = true;
          break;
        case 'F':
          opt.filter.fixed = true;
          break;
        case 'w':
          opt.filter.words = true;
          break;
        case 'n':
          opt.numbers = true;
          break;
        case 'c':
          opt.count = true;
          break;
        case 'l':
          opt.filesOnly = true;
          break;
        case 'q':
          opt.quiet = true;
          break;
        case 'o':
          opt.onlyMatching = true;
          break;
        case 'r':
          opt.recursive = true;
          break;
        case 'H':
          opt.names = 1;
          break;
        case 'h':
          opt.names = 0;
          break;
        default:
          return qiv::tool::UsageError("grep", "unknown option '" + a + "'");
      }
    }
  }
  if (patterns.empty()) {
    if (operands.empty()) return qiv::tool::UsageError("grep", "no PATTERN given");
    patterns.push_back(operands.front());
    operands.erase(operands.begin());
  }
  // Someone may be watching a terminal: every line goes out as it is found.
  if (isatty(STDOUT_FILENO)) opt.lineBuffered = true;
  qiv::tool::GrepFilter filter;
  std::string error;
  if (!filter.Compile(patterns, opt.filter, error)) return qiv::tool::Fail("grep", error);
  const bool workingDir = operands.empty() && opt.recursive;
  if (operands.empty()) operands.push_back(workingDir ? "." : "-");
  bool anyDirectory = false;
  if (opt.recursive)
    for (const std::string& f : operands) {
      struct stat st {};
      anyDirectory |= f != "-" && stat(f.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
  const bool showNames =
      opt.names == 1 || (opt.names == -1 && (operands.size() > 1 || anyDirectory));
  bool trouble = false;
  Searcher searcher(opt, filter);
  for (const std::string& f : operands) {
    trouble |= !searcher.SearchOperand(f, workingDir ? std::string() : f, showNames);
    if (searcher.Finished()) break;
  }
  searcher.Flush();
  // -q answers as soon as a line is selected, whatever went wrong elsewhere.
  if (opt.quiet && searcher.AnySelected() && !searcher.WriteFailed()) return qiv::tool::kExitOk;
  if (trouble || searcher.WriteFailed()) return qiv::tool::kExitTrouble;
  return searcher.AnySelected() ? qiv::tool::kExitOk : qiv::tool::kExitNo;
}

// grep gives -h a meaning of its own (no file names), so only --help asks for the usage.
qiv::tool::CommandRegistrar regGrep{"grep", "print the lines that match a pattern", RunGrep,
                                    UsageGrep, false};

}  // namespace
