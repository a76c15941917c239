// System directories, the environment and file-type associations through the
// XDG base directories.

#include "qiv/filesys/system_queries.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qiv/filesys/path_names.h"
#include "qiv/platform/file_utils.h"
#include "qiv/platform/text.h"

extern char** environ;

namespace qiv {
namespace {

String ExistingDir(const char16_t* dir) {
  return DirectoryExists(dir) ? String(dir) : String();
}

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return (v != nullptr && v[0] != '\0') ? std::string(v) : fallback;
}

std::string HomeDir() {
  return EnvOr("HOME", std::string());
}

// A colon-separated list of absolute directories; relative entries are
// ignored as the base-directory rules require.
std::vector<std::string> SplitDirs(const std::string& list) {
  std::vector<std::string> dirs;
  std::istringstream in(list);
  std::string d;
  while (std::getline(in, d, ':')) {
    if (!d.empty() && d[0] == '/') dirs.push_back(d);
  }
  return dirs;
}

// $XDG_DATA_HOME then $XDG_DATA_DIRS, in order of precedence.
std::vector<std::string> DataDirs() {
  std::vector<std::string> dirs = SplitDirs(EnvOr("XDG_DATA_HOME", HomeDir() + "/.local/share"));
  for (const std::string& d : SplitDirs(EnvOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))) {
    dirs.push_back(d);
  }
  return dirs;
}

std::vector<std::string> ConfigDirs() {
  std::vector<std::string> dirs = SplitDirs(EnvOr("XDG_CONFIG_HOME", HomeDir() + "/.config"));
  for (const std::string& d : SplitDirs(EnvOr("XDG_CONFIG_DIRS", "/etc/xdg"))) dirs.push_back(d);
  return dirs;
}

std::string AsciiLower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// The MIME type whose glob is exactly "*.ext", the highest weight winning, in
// the first data directory that knows the extension.
std::string MimeTypeOfExtension(const std::string& ext) {
  const std::string glob = "*." + ext;
  for (const std::string& dir : DataDirs()) {
    std::ifstream in(dir + "/mime/globs2");
    std::string line, best;
    int bestWeight = -1;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::vector<std::string> f;
      std::istringstream fields(line);
      for (std::string part; std::getline(fields, part, ':');) f.push_back(part);
      if (f.size() < 3) continue;
      const bool caseSensitive = f.size() > 3 && f[3].find("cs") != std::string::npos;
      if (caseSensitive ? f[2] != glob : AsciiLower(f[2]) != AsciiLower(glob)) continue;
      const int weight = std::atoi(f[0].c_str());
      if (weight > bestWeight) {
        bestWeight = weight;
        best = f[1];
      }
    }
    if (!best.empty()) return best;
  }
  return std::string();
}

// The value of key in [group] of a desktop-entry style file; false when the
// file or the key is missing.
bool ReadKey(const std::string& file, const std::string& group, const std::string& key,
             std::string& value) {
  std::ifstream in(file);
  std::string line;
  bool inGroup = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      inGroup = line == "[" + group + "]";
      continue;
    }
    if (!inGroup) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string name = line.substr(0, eq);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name != key) continue;
    value = line.substr(eq + 1);
    while (!value.empty() && value[0] == ' ') value.erase(0, 1);
    return true;
  }
  return false;
}

// The Exec line of an installed desktop entry; false when it is not installed.
bool ExecOfDesktopEntry(const std::string& id, std::string& exec) {
  if (id.empty() || id.find('/') != std::string::npos) return false;
  for (const std::string& dir : DataDirs()) {
    if (ReadKey(dir + "/applications/" + id, "Desktop Entry", "Exec", exec)) return true;
  }
  return false;
}

// The first installed default application for the MIME type, from the
// mimeapps.list files in precedence order (and the older defaults.list).
bool DefaultApplication(const std::string& mime, std::string& exec) {
  std::vector<std::string> lists;
  for (const std::string& d : ConfigDirs()) lists.push_back(d + "/mimeapps.list");
  for (const std::string& d : DataDirs()) {
    lists.push_back(d + "/applications/mimeapps.list");
    lists.push_back(d + "/applications/defaults.list");
  }
  for (const std::string& list : lists) {
    std::string ids;
    if (!ReadKey(list, "Default Applications", mime, ids)) continue;
    std::istringstream in(ids);
    for (std::string id; std::getline(in, id, ';');) {
      if (ExecOfDesktopEntry(id, exec)) return true;
    }
  }
  return false;
}

}  // namespace

String GetWindowsDir() {
  return ExistingDir(u"/usr");
}

String GetSystemDir() {
  return ExistingDir(u"/usr/lib");
}

String GetTempDir() {
  const String dir = Utf8ToString(EnvOr("TMPDIR", "/tmp"));
  return detail::WithTrailingDelim(ExpandFileName(dir));
}

String GetEnviroVar(const String& VarName) {
  String result;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    const String entry = Utf8ToString(*e);
    if (entry.size() > VarName.size() && entry[VarName.size()] == u'=' &&
        SameText(entry.substr(0, VarName.size()), VarName)) {
      result = entry.substr(VarName.size() + 1);
    }
  }
  return result;
}

String GetProgAssoc(const String& Ext) {
  if (Ext.empty()) return String();
  const std::string mime = MimeTypeOfExtension(StringToUtf8(Ext));
  if (mime.empty()) return String();
  std::string exec;
  return Utf8ToString(DefaultApplication(mime, exec) ? exec : mime);
}

}  // namespace qiv
