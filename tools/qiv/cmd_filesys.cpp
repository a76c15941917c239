// qiv find, trash, asc, filetype and password: the file-system unit's
// searches, the desktop trash, the ASC header and text-file type readers, and
// the password generator.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "qiv/filesys/asc_header.h"
#include "qiv/filesys/file_scan.h"
#include "qiv/filesys/password.h"
#include "qiv/filesys/system_queries.h"
#include "qiv/filesys/text_files.h"
#include "qiv/filesys/trash.h"
#include "qiv/platform/dir_fd.h"
#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/file_utils.h"
#include "qiv/platform/streams.h"
#include "qiv/platform/text.h"
#include "tools/qiv/command.h"

namespace {

using qiv::tool::Args;

// Splits the arguments into operands and the flags named in `flags` (each
// set to true when given); false after a usage error (status set).
bool ParseFlags(const std::string& sub, const Args& args,
                std::vector<std::pair<const char*, bool*>> flags,
                std::vector<std::string>& operands, int& status) {
  // flags maps each option spelling to the bool it sets. With an empty list, every option is a
  // usage error. A flag given twice is simply set again, and flags and operands may come in any
  // order.
  qiv::tool::ArgWalker w(args);
  while (w.Next()) {
    if (!w.IsOption()) {
      operands.push_back(w.Current());
      continue;
    }
    bool known = false;
    for (auto& [name, value] : flags) {
      // Sets both the flag and known in one assignment; several entries with the same spelling
      // would all be set.
      if (w.Current() == name) *value = known = true;
    }
    if (!known) {
      status = qiv::tool::UsageError(sub, "unknown option '" + w.Current() + "'");
      return false;
    }
  }
  return true;
}

// Why a file cannot be trashed: the system's reason, or "" when it exists.
std::string EntryProblem(const std::string& name) {
  struct stat st;
  // Uses lstat, not stat, so a dangling link still counts as present and is trashed as the link
  // itself. The text comes from errno right after the failed call.
  return ::lstat(name.c_str(), &st) != 0 ? std::strerror(errno) : std::string();
}

// The reason part of a text-file error ("Is a directory: \"name\"" gives "Is
// a directory"), so that messages read "qiv SUB: NAME: reason".
std::string IoReason(const qiv::EInOutError& e) {
  // An error code of 2 gets the system's text for ENOENT instead of the exception message.
  if (e.ErrorCode() == 2) return std::strerror(ENOENT);
  const std::string what = e.what();
  // Keeps the message up to the first `: "`. When there is none, find returns npos and the whole
  // message is kept.
  return what.substr(0, what.find(": \""));
}

int RunFind(const Args& args) {
  bool recursive = false;
  std::vector<std::string> operands;
  int status = 0;
  if (!ParseFlags("find", args, {{"-r", &recursive}}, operands, status)) return status;
  if (operands.size() != 1) return qiv::tool::UsageError("find", "expected one MASK");
  const qiv::String mask = qiv::tool::FileArg(operands[0]);
  // A directory that cannot be searched is trouble, not a "no match".
  const qiv::String dir = qiv::ExtractFilePath(mask);
  // dir is the mask without its file pattern; an empty one is shown as ".". Opening it here only
  // tests that it can be searched, so a failure exits with an error instead of reporting "no
  // match".
  if (!qiv::OpenDirectory(dir).Valid()) {
    return qiv::tool::Fail("find",
                           (dir.empty() ? std::string(".") : qiv::tool::FileNameBytes(dir)) + ": " +
                               std::strerror(errno));
  }
  qiv::TStringList found;
  qiv::ScanFilesToStrList(mask, recursive, &found, nullptr);
  for (const qiv::String& name : found) std::cout << qiv::tool::FileNameBytes(name) << '\n';
  // kExitOk when at least one file matched, otherwise kExitNo.
  return found.Count() > 0 ? qiv::tool::kExitOk : qiv::tool::kExitNo;
}

int RunTrash(const Args& args) {
  std::vector<std::string> files;
  int status = 0;
  if (!ParseFlags("trash", args, {}, files, status)) return status;
  if (files.empty()) return qiv::tool::UsageError("trash", "expected FILE...");
  // A failing file does not stop the rest. status ends as the last failure's value, or 0 if none
  // failed.
  for (const std::string& name : files) {
    const std::string problem = EntryProblem(name);
    if (!problem.empty()) {
      status = qiv::tool::Fail("trash", name + ": " + problem);
    } else if (!qiv::MoveFileToTrash(qiv::tool::FileArg(name))) {
      status =
          qiv::tool::Fail("trash", name + ": no trash directory on its file system can take it");
    }
  }
  return status;
}

const char* AscStatusText(int32_t status) {
  switch (status) {
    case -1:
      return "line 2 holds no integer";
    case -2:
      return "line 3 holds no integer";
    case -3:
      return "line 4 needs the keywords TRUE or FALSE";
    default:
      return "line 1 runs over several lines or has no end";
  }
}

int RunAsc(const Args& args) {
  std::vector<std::string> files;
  int status = 0;
  if (!ParseFlags("asc", args, {}, files, status)) return status;
  if (files.size() != 1) return qiv::tool::UsageError("asc", "expected one FILE");
  const std::string& name = files[0];
  qiv::String title;
  int32_t n1 = 0, n2 = 0;
  // The flags start false, so they hold defined values even when the header fails; they are
  // printed only on success.
  bool f[4] = {};
  try {
    // Standard input is read by the same rules as a named file, so that the
    // same bytes give the same answer however they arrive.
    if (name == "-") {
      // "-" is given to the reader as the name used in its messages.
      qiv::detail::TTextReader in(STDIN_FILENO, u"-");
      status = qiv::detail::ReadHeaderOfASC(in, title, n1, n2, f[0], f[1], f[2], f[3]);
    } else {
      status =
          qiv::ReadHeaderOfASC(qiv::tool::FileArg(name), title, n1, n2, f[0], f[1], f[2], f[3]);
    }
  } catch (const qiv::EInOutError& e) {
    return qiv::tool::Fail("asc", qiv::tool::ShownName(name) + ": " + IoReason(e));
  }
  // A nonzero code from the reader is a failure even though no exception was thrown.
  if (status != 0)
    return qiv::tool::Fail("asc", qiv::tool::ShownName(name) + ": " + AscStatusText(status));
  std::cout << "title: " << qiv::StringToUtf8(title) << "\nnumber1: " << n1 << "\nnumber2: " << n2
            << "\nflags:";
  for (bool flag : f) std::cout << (flag ? " TRUE" : " FALSE");
  std::cout << '\n';
  return qiv::tool::kExitOk;
}

const char* FileTypeName(qiv::TTextfileType t) {
  static const char* const names[] = {"tftUnicode_le (UTF-16, little-endian mark)",
                                      "tftUnicode_be (UTF-16, big-endian mark)",
                                      "tftUnicode4_le (UTF-32, little-endian mark)",
                                      "tftUnicode4_be (UTF-32, big-endian mark)",
                                      "tftRTF (Rich Text)",
                                      "tftUTF8 (UTF-8 mark)",
                                      "tftUnknown (no mark)"};
  // Indexes by the enumerator's value, so the table must list the seven types in the enum's order,
  // starting at 0.
  return names[static_cast<int>(t)];
}

// The program text of a desktop entry's Exec line without its field codes
// (%f, %U, %c ... stand for what the desktop hands over), "%%" read as "%". An
// argument that holds a field code is left out whole: without its value
// ("--name=%c", a quoted "%F") it would only mislead.
std::string WithoutFieldCodes(const std::string& exec) {
  std::string out, word;
  bool hasCode = false;
  auto endWord = [&] {
    // A word is added only when it is non-empty and has no field code. So runs of spaces collapse
    // to one, and a word like "--name=%c" disappears whole.
    if (!word.empty() && !hasCode) out += (out.empty() ? "" : " ") + word;
    word.clear();
    hasCode = false;
  };
  for (std::size_t i = 0; i < exec.size(); ++i) {
    if (exec[i] == ' ') {
      endWord();
    } else if (exec[i] != '%' || i + 1 == exec.size()) {
      word += exec[i];
    } else if (exec[++i] == '%') {
      word += '%';
    } else {
      hasCode = true;
    }
  }
  endWord();
  return out;
}

// The association of the longest extension that the MIME database knows:
// "x.tar.gz" is looked up as "tar.gz" before "gz".
qiv::String ProgramFor(const std::string& name) {
  // With no '/', rfind returns npos, and npos + 1 wraps to 0, so the whole name is the base.
  const std::string base = name.substr(name.rfind('/') + 1);
  // Starting at index 1 keeps a hidden file's leading dot from counting, so ".bashrc" has no
  // extension here. For "x.tar.gz" the dots at 1 and 5 try "tar.gz", then "gz".
  for (std::size_t dot = base.find('.', 1); dot != std::string::npos;
       dot = base.find('.', dot + 1)) {
    const qiv::String program = qiv::GetProgAssoc(qiv::FileNameToString(base.substr(dot + 1)));
    if (!program.empty()) return program;
  }
  return qiv::String();
}

int RunFileType(const Args& args) {
  std::vector<std::string> files;
  int status = 0;
  if (!ParseFlags("filetype", args, {}, files, status)) return status;
  if (files.empty()) return qiv::tool::UsageError("filetype", "expected FILE...");
  for (const std::string& name : files) {
    qiv::TTextfileType type;
    try {
      // Standard input is read by the same rules but gets no program look-up, since it has no
      // extension.
      if (name == "-") {
        qiv::detail::TTextReader in(STDIN_FILENO, u"-");
        type = qiv::detail::TextFileTypeOf(in);
      } else {
        type = qiv::CheckTextFileType(qiv::tool::FileArg(name));
      }
    } catch (const qiv::EInOutError& e) {
      status = qiv::tool::Fail("filetype", qiv::tool::ShownName(name) + ": " + IoReason(e));
      // An unreadable file is reported, and the remaining files are still checked.
      continue;
    }
    std::string line = name + ": " + FileTypeName(type);
    const qiv::String program = name == "-" ? qiv::String() : ProgramFor(name);
    // The look-up gives the MIME type when no application is registered.
    const bool mimeOnly = program.find(u' ') == qiv::String::npos && !program.empty() &&
                          program[0] != u'/' && program.find(u'/') != qiv::String::npos;
    if (mimeOnly) {
      line += "; " + qiv::StringToUtf8(program) + ", no application registered";
    } else if (!program.empty()) {
      line += "; opens with " + WithoutFieldCodes(qiv::StringToUtf8(program));
    }
    std::cout << line << '\n';
  }
  return status;
}

int RunPassword(const Args& args) {
  bool mixed = false, specials = false;
  std::vector<std::string> operands;
  int status = 0;
  if (!ParseFlags("password", args, {{"--mixed", &mixed}, {"--specials", &specials}}, operands,
                  status)) {
    return status;
  }
  int32_t len = 8;
  // Accepts either no operand (length 8) or exactly one that parses as an integer.
  if (operands.size() > 1 ||
      (operands.size() == 1 && !qiv::TryStrToInt(qiv::Utf8ToString(operands[0]), len))) {
    return qiv::tool::UsageError("password", "expected an optional length LEN");
  }
  // The generator makes 4 to 14 letters; any other length would silently
  // give a different one.
  if (len < 4 || len > 14) {
    // operands[0] exists here: with no operand, len stays 8, which passes the range check.
    return qiv::tool::UsageError("password", "LEN must be 4 to 14, not " + operands[0]);
  }
  // The mixed and specials flags are passed straight to the generator.
  std::cout << qiv::StringToUtf8(qiv::InventPassword(len, mixed, specials)) << '\n';
  return qiv::tool::kExitOk;
}

void UsageFind(std::ostream& out) {
  out << "Usage: qiv find [-r] MASK\n"
         "  Lists the files matching MASK (a directory and a file-name pattern with * and ?,\n"
         "  letter case ignored); -r searches the subdirectories too (not hidden ones, not\n"
         "  through links). Exit status 1 when nothing matches, 2 when the directory\n"
         "  cannot be searched.\n"
         "Example:\n  qiv find -r '/data/*.asc'\n";
}

void UsageTrash(std::ostream& out) {
  out << "Usage: qiv trash FILE...\n"
         "  Moves the files, links and directories to the desktop's trash, where file\n"
         "  managers and 'gio trash --list' show them and can restore them.\n"
         "Example:\n  qiv trash old-results.csv\n";
}

void UsageAsc(std::ostream& out) {
  out << "Usage: qiv asc FILE\n"
         "  Reads the four-line ASC header (title, two integers, four TRUE/FALSE keywords)\n"
         "  and prints it; \"-\" reads standard input, by the same rules. Only regular files\n"
         "  are opened; a header line longer than 64 KiB, like any malformed header, is\n"
         "  exit status 2.\n"
         "Example:\n  qiv asc run12.asc\n";
}

void UsageFileType(std::ostream& out) {
  out << "Usage: qiv filetype FILE...\n"
         "  Names the kind of text file by its byte-order mark (UTF-8, UTF-16, UTF-32, RTF)\n"
         "  and the program the desktop opens files of its extension with (the longest\n"
         "  extension the MIME database knows: x.tar.gz as tar.gz). \"-\" reads standard\n"
         "  input; only regular files are opened.\n"
         "Example:\n  qiv filetype notes.txt\n";
}

void UsagePassword(std::ostream& out) {
  out << "Usage: qiv password [LEN] [--mixed] [--specials]\n"
         "  Invents a pronounceable password of LEN letters (4 to 14, default 8) and two\n"
         "  digits, drawn from the system's secure generator; --mixed makes some letters\n"
         "  upper case, --specials replaces some characters by digits or _!$%#=.\n"
         "Example:\n  qiv password 10 --mixed\n";
}

// Namespace-scope registrars, constructed during static initialization. Each one hands over its
// command's name, summary, runner and usage printer.
qiv::tool::CommandRegistrar findReg{"find", "list files matching a mask", RunFind, UsageFind};
qiv::tool::CommandRegistrar trashReg{"trash", "move files to the desktop trash", RunTrash,
                                     UsageTrash};
qiv::tool::CommandRegistrar ascReg{"asc", "read the header of an ASC data file", RunAsc, UsageAsc};
qiv::tool::CommandRegistrar typeReg{"filetype", "tell the kind of a text file", RunFileType,
                                    UsageFileType};
qiv::tool::CommandRegistrar passwordReg{"password", "invent a pronounceable password", RunPassword,
                                        UsagePassword};

}  // namespace
