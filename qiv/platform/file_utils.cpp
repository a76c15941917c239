// File-system helpers over POSIX and std::filesystem, and DOS mask matching.

#include "qiv/platform/file_utils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "qiv/platform/dir_fd.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

namespace fs = std::filesystem;

// Every POSIX and std::filesystem call below takes the byte form that StringToFileName gives;
// FromNative turns such bytes back into a String.
std::string Native(const String& name) {
  return StringToFileName(name);
}
String FromNative(const std::string& name) {
  return FileNameToString(name);
}

// An empty name gives false without calling stat. stat follows links, so the callers see the
// link's target.
bool StatOf(const String& name, struct stat& st) {
  return !name.empty() && ::stat(Native(name).c_str(), &st) == 0;
}

// The position of the extension's dot, or npos when the last name part has none.
std::size_t ExtensionDot(const String& fileName) {
  // The last '.' or '/' decides. In "a.b/c" it is the '/', so there is no extension; in
  // "dir/x.txt" it is the dot at index 5.
  const std::size_t p = fileName.find_last_of(u"./");
  return (p == String::npos || fileName[p] != u'.') ? String::npos : p;
}

// Wildcard matching with '*' and '?', case-insensitive, by the classic
// single-backtrack scan: linear space, O(name * mask) time at worst.
bool WildcardMatch(const String& name, std::size_t nameLen, const String& mask,
                   std::size_t maskLen) {
  std::size_t n = 0, m = 0;
  std::size_t starMask = String::npos, starName = 0;
  while (n < nameLen) {
    // A star first matches nothing; starMask and starName remember where to resume if the rest
    // fails.
    if (m < maskLen && mask[m] == u'*') {
      starMask = m++;
      starName = n;
    } else if (m < maskLen && (mask[m] == u'?' || AnsiLoCase(mask[m]) == AnsiLoCase(name[n]))) {
      ++m;
      ++n;
    } else if (starMask != String::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < maskLen && mask[m] == u'*') ++m;
  return m == maskLen;
}

}  // namespace

bool FileExists(const String& fileName) {
  struct stat st;
  return StatOf(fileName, st) && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const String& dirName) {
  struct stat st;
  return StatOf(dirName, st) && S_ISDIR(st.st_mode);
}

String ExpandFileName(const String& fileName) {
  if (fileName.empty()) return String();
  std::error_code ec;
  const fs::path p = fs::absolute(fs::path(Native(fileName)), ec);
  // fs::absolute resolves against the working directory and fails to "" if that fails.
  // lexically_normal drops "." and ".." by text alone, so "sub/../up.txt" becomes "up.txt" without
  // looking at the disk.
  if (ec) return String();
  return FromNative(p.lexically_normal().string());
}

String ExtractFilePath(const String& fileName) {
  const std::size_t p = fileName.rfind(PathDelim);
  // The separator is kept: "/a/b" gives "/a/".
  return p == String::npos ? String() : fileName.substr(0, p + 1);
}

String ExtractFileName(const String& fileName) {
  const std::size_t p = fileName.rfind(PathDelim);
  return p == String::npos ? fileName : fileName.substr(p + 1);
}

String ExtractFileExt(const String& fileName) {
  const std::size_t p = ExtensionDot(fileName);
  return p == String::npos ? String() : fileName.substr(p);
}

String ChangeFileExt(const String& fileName, const String& extension) {
  const std::size_t p = ExtensionDot(fileName);
  return (p == String::npos ? fileName : fileName.substr(0, p)) + extension;
}

int64_t FileSizeOf(const String& fileName) {
  struct stat st;
  // A missing name and a directory both give -1.
  if (!StatOf(fileName, st) || S_ISDIR(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool DeleteFile(const String& fileName) {
  struct stat st;
  // lstat is used so that a link is judged by itself, not by its target. A link to a directory is
  // therefore unlinked, while a real directory is refused.
  if (fileName.empty() || ::lstat(Native(fileName).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
    return false;
  }
  return ::unlink(Native(fileName).c_str()) == 0;
}

bool RenameFile(const String& oldName, const String& newName) {
  if (oldName.empty() || newName.empty()) return false;
  // POSIX rename silently replaces an existing target; a rename must not
  // destroy another file, so an existing target makes it fail instead.
  struct stat st;
  if (::lstat(Native(newName).c_str(), &st) == 0) return false;
  return ::rename(Native(oldName).c_str(), Native(newName).c_str()) == 0;
}

bool CreateDir(const String& dirName) {
  return !dirName.empty() && ::mkdir(Native(dirName).c_str(), 0777) == 0;
}

bool ForceDirectories(const String& dirName) {
  if (dirName.empty()) return false;
  std::error_code ec;
  // The error code is ignored. The answer comes from DirectoryExists, so an existing directory
  // gives true and a file at that name gives false.
  fs::create_directories(fs::path(Native(dirName)), ec);
  return DirectoryExists(dirName);
}

bool RemoveDir(const String& dirName) {
  return !dirName.empty() && ::rmdir(Native(dirName).c_str()) == 0;
}

String GetCurrentDir() {
  std::error_code ec;
  const fs::path p = fs::current_path(ec);
  return ec ? String() : FromNative(p.string());
}

String CreateTempDirectory(const String& prefix) {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) return String();
  std::string name = Native(prefix);
  // Separators in the prefix become '_' so the template stays one name directly in the temporary
  // folder. mkdtemp replaces the XXXXXX in templ itself.
  std::replace(name.begin(), name.end(), '/', '_');
  std::string templ = (base / (name + "XXXXXX")).string();
  if (::mkdtemp(templ.data()) == nullptr) return String();
  return FromNative(templ);
}

bool MatchesMask(const String& name, const String& mask) {
  if (mask == u"*" || mask == u"*.*") return true;
  if (WildcardMatch(name, name.size(), mask, mask.size())) return true;
  // DOS: "name.*" also matches "name" itself, a name without an extension.
  const std::size_t m = mask.size();
  // Example: the mask "read.*" fails on "read" above, because it needs a dot. Here the trailing
  // ".*" is cut, and "read" is tried against "read", but only when the name has no dot.
  return m >= 2 && mask[m - 2] == u'.' && mask[m - 1] == u'*' && name.find(u'.') == String::npos &&
         WildcardMatch(name, name.size(), mask, m - 2);
}

std::vector<TSearchRec> FindFiles(const String& dir, const String& mask, int32_t attr) {
  const TFd d = OpenDirectory(dir);
  if (!d.Valid()) return {};
  return FindFilesAt(d.Get(), mask, attr);
}

}  // namespace qiv
