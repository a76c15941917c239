// The freedesktop.org trash: choosing the trash directory for a file, naming
// its entry and writing the .trashinfo record that desktops read back.

#include "qiv/filesys/trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "qiv/filesys/dir_operations.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/file_utils.h"

namespace qiv {
namespace {

struct TTrashDir {
  std::string Dir;     // holds files/ and info/
  std::string TopDir;  // the mount's top directory for a volume trash, "" for the home trash
};

// A descriptor that closes itself.
class TFd {
 public:
  explicit TFd(int fd = -1) : FFd(fd) {}
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  ~TFd() {
    if (FFd >= 0) ::close(FFd);
  }
  int Get() const { return FFd; }
  bool Valid() const { return FFd >= 0; }

 private:
  int FFd;
};

bool StatOf(const std::string& name, struct stat& st) {
  return ::lstat(name.c_str(), &st) == 0;
}

std::string ParentOf(const std::string& path) {
  const std::size_t p = path.rfind('/');
  return (p == std::string::npos || p == 0) ? std::string("/") : path.substr(0, p);
}

// The device of the deepest existing directory on the way to path.
bool DeviceOfNearest(std::string path, dev_t& dev) {
  struct stat st;
  while (::stat(path.c_str(), &st) != 0) {
    if (path == "/") return false;
    path = ParentOf(path);
  }
  dev = st.st_dev;
  return true;
}

// The directory at the top of the mount that holds dir.
std::string MountTop(std::string dir, dev_t dev) {
  struct stat st;
  while (dir != "/") {
    const std::string parent = ParentOf(dir);
    if (::stat(parent.c_str(), &st) != 0 || st.st_dev != dev) break;
    dir = parent;
  }
  return dir;
}

bool MakePrivateDirs(const std::string& trash) {
  for (const std::string& d : {trash, trash + "/files", trash + "/info"}) {
    if (::mkdir(d.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st;
    // A link planted in place of the trash would send files elsewhere.
    if (!StatOf(d, st) || !S_ISDIR(st.st_mode)) return false;
  }
  return true;
}

std::string HomeDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return std::string();
  return std::string(home) + "/.local/share";
}

// The trash that can take a file on device dev in directory dir; false when
// none can.
bool ChooseTrash(const std::string& dir, dev_t dev, TTrashDir& trash) {
  const std::string data = HomeDataDir();
  dev_t homeDev;
  if (!data.empty() && DeviceOfNearest(data + "/Trash", homeDev) && homeDev == dev) {
    if (!ForceDirectories(FileNameToString(data))) return false;
    trash = {data + "/Trash", std::string()};
    return MakePrivateDirs(trash.Dir);
  }
  const std::string top = MountTop(dir, dev);
  const std::string prefix = top == "/" ? std::string() : top;
  const std::string uid = std::to_string(::getuid());
  // An administrator-made .Trash must be a real sticky directory; otherwise
  // the per-user .Trash-$uid is used.
  struct stat st;
  const std::string shared = prefix + "/.Trash";
  if (StatOf(shared, st) && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0) {
    trash = {shared + "/" + uid, top};
    if (MakePrivateDirs(trash.Dir)) return true;
  }
  trash = {prefix + "/.Trash-" + uid, top};
  if (!MakePrivateDirs(trash.Dir)) return false;
  return StatOf(trash.Dir, st) && st.st_uid == ::getuid();
}

// Percent-encodes everything but unreserved characters and '/'.
std::string EscapePath(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
        std::string("/-_.~").find(static_cast<char>(c)) != std::string::npos) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string DeletionDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// The length of the first n bytes of text cut back to a character start, so
// that a UTF-8 name stays UTF-8.
std::size_t CharBoundary(const std::string& text, std::size_t n) {
  while (n > 0 && n < text.size() && (static_cast<uint8_t>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

// The n-th candidate name, "data.txt", "data.2.txt", "data.3.txt", ..., at
// most maxLen bytes: a longer name keeps its extension (when that is short)
// and loses the end of its stem.
std::string CandidateName(const std::string& name, int n, std::size_t maxLen) {
  constexpr std::size_t kMaxExt = 32;
  const std::string number = n == 1 ? std::string() : "." + std::to_string(n);
  const std::size_t dot = name.rfind('.');
  const bool hasExt = dot != std::string::npos && dot > 0 && name.size() - dot <= kMaxExt &&
                      name.size() - dot + number.size() < maxLen;
  const std::string ext = hasExt ? name.substr(dot) : std::string();
  std::string stem = hasExt ? name.substr(0, dot) : name;
  const std::size_t room =
      maxLen > ext.size() + number.size() ? maxLen - ext.size() - number.size() : 1;
  if (stem.size() > room) stem.resize(CharBoundary(stem, room));
  return stem + number + ext;
}

bool WriteAll(int fd, const std::string& text) {
  return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// Moves the entry without replacing anything at the target; false with
// errno EEXIST when the name is taken.
bool RenameNoReplace(int fromDir, const std::string& from, int toDir, const std::string& to) {
  if (::renameat2(fromDir, from.c_str(), toDir, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the flag: look first.
  struct stat st;
  if (::fstatat(toDir, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::renameat(fromDir, from.c_str(), toDir, to.c_str()) == 0;
}

// The absolute path of the file's directory with every link and ".."
// resolved, and the file's own name; false for names that name no entry
// ("", ".", "..", "/").
bool RealParentAndName(const std::string& fileName, std::string& parent, std::string& base) {
  std::string path = fileName;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty() || path == "/") return false;
  const std::size_t slash = path.rfind('/');
  base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base == "." || base == "..") return false;
  const std::string dir = slash == std::string::npos ? "."
                          : slash == 0               ? "/"
                                                     : path.substr(0, slash);
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(dir.c_str(), nullptr), &std::free);
  if (real == nullptr) return false;
  parent = real.get();
  return true;
}

}  // namespace

bool MoveFileToTrash(const String& FileName) {
  // The entry is found through its real directory: a path through a link to
  // another mount belongs to that mount's trash, and the record must name
  // where the file really was.
  std::string parent, base;
  if (!RealParentAndName(StringToFileName(FileName), parent, base)) return false;
  const TFd parentFd(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat st;
  if (!parentFd.Valid() || ::fstatat(parentFd.Get(), base.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return false;
  const std::string full = (parent == "/" ? std::string() : parent) + "/" + base;
  TTrashDir trash;
  if (!ChooseTrash(parent, st.st_dev, trash)) return false;
  const TFd filesFd(
      ::open((trash.Dir + "/files").c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  const TFd infoFd(
      ::open((trash.Dir + "/info").c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!filesFd.Valid() || !infoFd.Valid()) return false;
  // A volume trash records the path relative to its mount, so the record
  // stays right when the volume is mounted elsewhere.
  const std::string recorded =
      trash.TopDir.empty() || trash.TopDir == "/" ? full : full.substr(trash.TopDir.size() + 1);
  const std::string record =
      "[Trash Info]\nPath=" + EscapePath(recorded) + "\nDeletionDate=" + DeletionDate() + "\n";
  // Both the entry and its record "<entry>.trashinfo" must fit the file
  // system's name length.
  const long nameMax = ::fpathconf(infoFd.Get(), _PC_NAME_MAX);
  const std::string kInfoExt = ".trashinfo";
  const std::size_t maxLen =
      (nameMax > 0 ? static_cast<std::size_t>(nameMax) : NAME_MAX) - kInfoExt.size();
  for (int n = 1; n < 10000; ++n) {
    const std::string name = CandidateName(base, n, maxLen);
    const std::string info = name + kInfoExt;
    // The record is made first and exclusively: it reserves the name against
    // other programs trashing a file of the same name at the same time.
    const int fd = ::openat(infoFd.Get(), info.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    const bool written = WriteAll(fd, record);
    const bool closed = ::close(fd) == 0;
    if (written && closed && RenameNoReplace(parentFd.Get(), base, filesFd.Get(), name)) {
      return true;
    }
    const int err = errno;
    ::unlinkat(infoFd.Get(), info.c_str(), 0);
    if (!written || !closed || err != EEXIST) return false;
  }
  return false;
}

int32_t MoveToRecycleBin(const String& Mask) {
  const String dir = ExtractFilePath(ExpandFileName(Mask));
  int32_t count = 0;
  for (const TSearchRec& rec : detail::PlainFilesForMask(Mask)) {
    if (MoveFileToTrash(dir + rec.Name)) ++count;
  }
  return count;
}

}  // namespace qiv
