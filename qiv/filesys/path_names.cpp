// Path and file-name functions: pure string rules first, then the probes that
// ask the file system.

#include "qiv/filesys/path_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/file_utils.h"
#include "qiv/platform/text.h"
#include "qiv/stringl/trimming.h"

namespace qiv {
namespace {

bool IsSeparator(Char c) {
  return c == u'\\' || c == u'/';
}

// Length of the path part: up to and including the last '\', '/' or ':'.
std::size_t PathPartLength(const String& name) {
  const std::size_t p = name.find_last_of(u"\\/:");
  return p == String::npos ? 0 : p + 1;
}

bool HasWildcards(const String& name) {
  return name.find_first_of(u"*?") != String::npos;
}

// The entry of dir whose name equals `name` without regard to case, preferring
// the exact spelling; "" when there is none.
String StoredName(const String& dir, const String& name) {
  struct stat st;
  if (::lstat(StringToFileName(detail::WithTrailingDelim(dir) + name).c_str(), &st) == 0)
    return name;
  for (const TSearchRec& rec : FindFiles(dir, u"*", faAnyFile)) {
    if (AnsiSameText(rec.Name, name)) return rec.Name;
  }
  return String();
}

}  // namespace

String StripExtension(const String& FName) {
  const std::size_t pathLen = PathPartLength(FName);
  String name = FName.substr(pathLen);
  const std::size_t dot = name.find(u'.');
  if (dot != String::npos) name.erase(dot, 255);
  return FName.substr(0, pathLen) + name;
}

String StripPath(const String& FName) {
  return FName.substr(PathPartLength(FName));
}

String ParentDir(const String& Path) {
  std::size_t n = Path.size();
  if (n > 0 && IsSeparator(Path[n - 1])) --n;
  while (n > 0 && !IsSeparator(Path[n - 1])) --n;
  return Path.substr(0, n);
}

bool IsRootDir(const String& Path) {
  const String s = StripLTBlanks(LowerCase(Path));
  if (s == u"/") return true;
  return s.size() == 3 && s.compare(1, 2, u":\\") == 0;
}

int32_t ExtractDrive(const String& Path) {
  if (Path.size() < 2 || Path[1] != u':') return -1;
  const Char c = UpCase(Path[0]);
  return (c >= u'A' && c <= u'Z') ? c - u'A' : 0;
}

String AbridgeFilePath(const String& FName, int32_t MaxLength) {
  String result = FName;
  std::size_t p = result.find(u'\\');
  if (p == String::npos) p = result.find(u'/');
  if (p == String::npos) return result;
  const Char sep = result[p];
  // p is the 0-based index of the separator that the next ".." follows.
  while (static_cast<int64_t>(result.size()) >= MaxLength) {
    const std::size_t q = result.find(sep, p + 1);
    if (q == String::npos) break;  // only the file name is left
    result.replace(p + 1, q - p - 1, u"..");
    p += 3;
  }
  return result;
}

String DOSToWinPath(const String& Path) {
  String rest = ExpandFileName(Path);
  if (rest.empty()) return rest;
  rest.erase(0, 1);  // the root's separator
  String result;
  for (;;) {
    const std::size_t k = rest.find(PathDelim);
    const String component = rest.substr(0, k);
    if (component.empty()) {
      // The root itself, or a trailing separator: keep it rather than failing
      // on an empty name.
      return result + PathDelim;
    }
    const String stored = StoredName(result.empty() ? String(1, PathDelim) : result, component);
    if (stored.empty()) return rest;
    result += PathDelim + stored;
    if (k == String::npos) return result;
    rest.erase(0, k + 1);
  }
}

bool IsDOS83Path(const String& Path) {
  for (Char c : Path) {
    if (c < 33 || c > 126) return false;
    if (String(u"\"*+,/;<=>?[]|").find(c) != String::npos) return false;
  }
  std::size_t start = 0;
  while (start < Path.size()) {
    std::size_t end = Path.find(u'\\', start);
    if (end == String::npos) end = Path.find(u'.', start);
    end = (end == String::npos) ? Path.size() : end + 1;
    if (end - start > 9) return false;
    start = end;
  }
  return true;
}

String InsertBeforeFileExt(const String& Ins, const String& FName) {
  const std::size_t pathLen = PathPartLength(FName);
  String name = FName.substr(pathLen);
  const std::size_t dot = name.find(u'.');
  name.insert(dot == String::npos ? name.size() : dot, Ins);
  return FName.substr(0, pathLen) + name;
}

String EnsureDefaultFileExt(const String& FName, const String& DefExt) {
  if (DefExt.empty() || StripPath(FName).find(u'.') != String::npos) return FName;
  return DefExt[0] == u'.' ? FName + DefExt : FName + u"." + DefExt;
}

bool DirExists(const String& DirName) {
  return !DirName.empty() && DirectoryExists(DirName);
}

bool DirEmpty(const String& DirName) {
  return FindFiles(DirName, u"*", faAnyFile).empty();
}

namespace detail {

String WithTrailingDelim(const String& dir) {
  return (dir.empty() || dir.back() == PathDelim) ? dir : dir + PathDelim;
}

bool ProbeWritable(const String& dir, bool raiseOnCleanup) {
  const String probeName = detail::WithTrailingDelim(dir) + u"$%$LO%$.$$$";
  const std::string probe = StringToFileName(probeName);
  // An existing file of the probe's name is somebody's data: test it for
  // writing without truncating it, and leave it in place.
  struct stat st;
  if (::lstat(probe.c_str(), &st) == 0) {
    const int fd = ::open(probe.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
  }
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  if (::unlink(probe.c_str()) != 0) {
    const int err = errno;
    if (raiseOnCleanup) throw EInOutError(u"Cannot delete file " + probeName, err);
    return false;
  }
  return true;
}

}  // namespace detail

bool DirIsReadOnly(const String& DirName) {
  return !detail::ProbeWritable(DirName, true);
}

int32_t GetFileSize(const String& FName) {
  const String full = ExpandFileName(FName);
  if (full.empty()) return -1;
  int64_t size = -1;
  if (HasWildcards(StripPath(full))) {
    const std::vector<TSearchRec> found =
        FindFiles(ExtractFilePath(full), ExtractFileName(full), faAnyFile);
    if (!found.empty()) size = found.front().Size;
  } else if (DirectoryExists(full)) {
    size = 0;
  } else {
    size = FileSizeOf(full);
  }
  return size < 0 ? -1 : static_cast<int32_t>(static_cast<uint32_t>(size));
}

}  // namespace qiv
