// qiv find, trash, asc, filetype and password: the file-system unit's
// searches, the desktop trash, the ASC header and text-file type readers, and
// the password generator.
#include <sys/stat.h>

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
#include "qiv/platform/file_utils.h"
#include "qiv/platform/random.h"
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
  qiv::tool::ArgWalker w(args);
  while (w.Next()) {
    if (!w.IsOption()) {
      operands.push_back(w.Current());
      continue;
    }
    bool known = false;
    for (auto& [name, value] : flags) {
      if (w.Current() == name) *value = known = true;
    }
    if (!known) {
      status = qiv::tool::UsageError(sub, "unknown option '" + w.Current() + "'");
      return false;
    }
  }
  return true;
}

// Why a file cannot be used: the system's reason, or "" when it is a file.
std::string FileProblem(const std::string& name) {
  struct stat st;
  if (::lstat(name.c_str(), &st) != 0) return std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
  return std::string();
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
  if (!qiv::OpenDirectory(dir).Valid()) {
    return qiv::tool::Fail("find",
                           (dir.empty() ? std::string(".") : qiv::tool::FileNameBytes(dir)) + ": " +
                               std::strerror(errno));
  }
  qiv::TStringList found;
  qiv::ScanFilesToStrList(mask, recursive, &found, nullptr);
  for (const qiv::String& name : found) std::cout << qiv::tool::FileNameBytes(name) << '\n';
  return found.Count() > 0 ? qiv::tool::kExitOk : qiv::tool::kExitNo;
}

int RunTrash(const Args& args) {
  std::vector<std::string> files;
  int status = 0;
  if (!ParseFlags("trash", args, {}, files, status)) return status;
  if (files.empty()) return qiv::tool::UsageError("trash", "expected FILE...");
  for (const std::string& name : files) {
    const std::string problem = FileProblem(name);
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
      return "line 1 runs over several lines";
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
  bool f[4] = {};
  if (name == "-") {
    std::string bytes, error;
    if (!qiv::tool::ReadAllBytes(name, bytes, error)) return qiv::tool::Fail("asc", error);
    qiv::TStringStream stream{bytes};
    status = qiv::ReadHeaderOfASC(stream, title, n1, n2, f[0], f[1], f[2], f[3]);
  } else {
    const std::string problem = FileProblem(name);
    if (!problem.empty()) return qiv::tool::Fail("asc", name + ": " + problem);
    try {
      status =
          qiv::ReadHeaderOfASC(qiv::tool::FileArg(name), title, n1, n2, f[0], f[1], f[2], f[3]);
    } catch (const qiv::EInOutError& e) {
      return qiv::tool::Fail("asc", e.what());
    }
  }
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
  return names[static_cast<int>(t)];
}

int RunFileType(const Args& args) {
  std::vector<std::string> files;
  int status = 0;
  if (!ParseFlags("filetype", args, {}, files, status)) return status;
  if (files.empty()) return qiv::tool::UsageError("filetype", "expected FILE...");
  for (const std::string& name : files) {
    const std::string problem = FileProblem(name);
    if (!problem.empty()) {
      status = qiv::tool::Fail("filetype", name + ": " + problem);
      continue;
    }
    try {
      std::cout << name << ": " << FileTypeName(qiv::CheckTextFileType(qiv::tool::FileArg(name)));
    } catch (const qiv::EInOutError& e) {
      status = qiv::tool::Fail("filetype", e.what());
      continue;
    }
    const qiv::String ext = qiv::ExtractFileExt(qiv::tool::FileArg(name));
    const qiv::String program = ext.size() > 1 ? qiv::GetProgAssoc(ext.substr(1)) : qiv::String();
    // The look-up gives the MIME type when no application is registered.
    const bool mimeOnly = program.find(u' ') == qiv::String::npos && !program.empty() &&
                          program[0] != u'/' && program.find(u'/') != qiv::String::npos;
    if (mimeOnly) {
      std::cout << "; " << qiv::StringToUtf8(program) << ", no application registered";
    } else if (!program.empty()) {
      std::cout << "; opens with " << qiv::StringToUtf8(program);
    }
    std::cout << '\n';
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
  if (operands.size() > 1 ||
      (operands.size() == 1 && !qiv::TryStrToInt(qiv::Utf8ToString(operands[0]), len))) {
    return qiv::tool::UsageError("password", "expected an optional length LEN");
  }
  qiv::Randomize();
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
         "  Moves the files to the desktop's trash, where file managers and\n"
         "  'gio trash --list' show them and can restore them.\n"
         "Example:\n  qiv trash old-results.csv\n";
}

void UsageAsc(std::ostream& out) {
  out << "Usage: qiv asc FILE\n"
         "  Reads the four-line ASC header (title, two integers, four TRUE/FALSE keywords)\n"
         "  and prints it; \"-\" reads standard input. A malformed header is exit status 2.\n"
         "Example:\n  qiv asc run12.asc\n";
}

void UsageFileType(std::ostream& out) {
  out << "Usage: qiv filetype FILE...\n"
         "  Names the kind of text file by its byte-order mark (UTF-8, UTF-16, UTF-32, RTF)\n"
         "  and the program the desktop opens files of its extension with.\n"
         "Example:\n  qiv filetype notes.txt\n";
}

void UsagePassword(std::ostream& out) {
  out << "Usage: qiv password [LEN] [--mixed] [--specials]\n"
         "  Invents a pronounceable password of LEN letters (4 to 14, default 8) and two\n"
         "  digits; --mixed makes some letters upper case, --specials replaces some\n"
         "  characters by digits or _!$%#=.\n"
         "Example:\n  qiv password 10 --mixed\n";
}

qiv::tool::CommandRegistrar findReg{"find", "list files matching a mask", RunFind, UsageFind};
qiv::tool::CommandRegistrar trashReg{"trash", "move files to the desktop trash", RunTrash,
                                     UsageTrash};
qiv::tool::CommandRegistrar ascReg{"asc", "read the header of an ASC data file", RunAsc, UsageAsc};
qiv::tool::CommandRegistrar typeReg{"filetype", "tell the kind of a text file", RunFileType,
                                    UsageFileType};
qiv::tool::CommandRegistrar passwordReg{"password", "invent a pronounceable password", RunPassword,
                                        UsagePassword};

}  // namespace
