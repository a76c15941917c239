// The freedesktop.org trash: choosing the trash directory for a file, naming
// its entry and writing the .trashinfo record that desktops read back.

#include "qiv/filesys/trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "qiv/filesys/dir_operations.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/file_utils.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

struct TTrashDir {
  std::string Dir;     // holds files/ and info/
  std::string TopDir;  // the mount's top directory for a volume trash, "" for the home trash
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
    if (!ForceDirectories(Utf8ToString(data))) return false;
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

// The n-th candidate name: "data.txt", "data.2.txt", "data.3.txt", ...
std::string CandidateName(const std::string& name, int n) {
  if (n == 1) return name;
  const std::size_t dot = name.rfind('.');
  const bool hasExt = dot != std::string::npos && dot > 0;
  const std::string stem = hasExt ? name.substr(0, dot) : name;
  return stem + "." + std::to_string(n) + (hasExt ? name.substr(dot) : std::string());
}

bool WriteAll(int fd, const std::string& text) {
  return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

}  // namespace

bool MoveFileToTrash(const String& FileName) {
  const std::string full = StringToFileName(ExpandFileName(FileName));
  struct stat st;
  if (full.empty() || !StatOf(full, st) || S_ISDIR(st.st_mode)) return false;
  const std::string dir = ParentOf(full);
  TTrashDir trash;
  if (!ChooseTrash(dir, st.st_dev, trash)) return false;
  // A volume trash records the path relative to its mount, so the record
  // stays right when the volume is mounted elsewhere.
  const std::string recorded =
      trash.TopDir.empty() || trash.TopDir == "/" ? full : full.substr(trash.TopDir.size() + 1);
  const std::string record =
      "[Trash Info]\nPath=" + EscapePath(recorded) + "\nDeletionDate=" + DeletionDate() + "\n";
  const std::string base = full.substr(full.rfind('/') + 1);
  for (int n = 1; n < 10000; ++n) {
    const std::string name = CandidateName(base, n);
    const std::string info = trash.Dir + "/info/" + name + ".trashinfo";
    // The record is made first and exclusively: it reserves the name against
    // other programs trashing a file of the same name at the same time.
    const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    const bool written = WriteAll(fd, record);
    const bool closed = ::close(fd) == 0;
    const std::string target = trash.Dir + "/files/" + name;
    struct stat existing;
    if (written && closed && StatOf(target, existing)) {
      ::unlink(info.c_str());
      continue;
    }
    if (written && closed && ::rename(full.c_str(), target.c_str()) == 0) return true;
    ::unlink(info.c_str());
    return false;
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
