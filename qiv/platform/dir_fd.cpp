// Directory descriptors: opening without following links, listing, and
// renaming without replacing.

#include "qiv/platform/dir_fd.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "qiv/platform/file_names.h"

namespace qiv {

TFd& TFd::operator=(TFd&& other) noexcept {
  if (this != &other) {
    Close();
    FFd = other.FFd;
    other.FFd = -1;
  }
  return *this;
}

void TFd::Reset(int fd) {
  Close();
  FFd = fd;
}

bool TFd::Close() {
  if (FFd < 0) return true;
  const bool ok = ::close(FFd) == 0;
  FFd = -1;
  return ok;
}

TFd OpenDirectory(const String& path) {
  const std::string name = path.empty() ? std::string(".") : StringToFileName(path);
  return TFd(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

TFd OpenSubdirectory(int dirFd, const String& name) {
  return TFd(::openat(dirFd, StringToFileName(name).c_str(),
                      O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

int32_t AttrOfMode(unsigned mode, const std::string& nameBytes) {
  int32_t attr = 0;
  if (S_ISDIR(mode)) attr |= faDirectory;
  if (S_ISLNK(mode)) attr |= faSymLink;
  if (S_ISREG(mode)) attr |= faArchive;
  if (!S_ISDIR(mode) && !S_ISREG(mode) && !S_ISLNK(mode)) attr |= faSysFile;  // pipes, devices
  if (!nameBytes.empty() && nameBytes[0] == '.') attr |= faHidden;
  if ((mode & S_IWUSR) == 0) attr |= faReadOnly;
  return attr;
}

std::vector<TSearchRec> FindFilesAt(int dirFd, const String& mask, int32_t attr, int* error) {
  std::vector<TSearchRec> result;
  if (error != nullptr) *error = 0;
  // fdopendir takes the descriptor over; a duplicate keeps the caller's open
  // (and its position independent of this listing).
  const int dup = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* d = dup < 0 ? nullptr : ::fdopendir(dup);
  if (d == nullptr) {
    if (error != nullptr) *error = errno;
    if (dup >= 0) ::close(dup);
    return result;
  }
  // Entries with one of these attributes are listed only when asked for;
  // plain files always are.
  const int32_t special = faReadOnly | faHidden | faSysFile | faDirectory;
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(d);
    if (e == nullptr) {
      if (errno != 0 && error != nullptr) *error = errno;
      break;
    }
    const std::string entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    String name = FileNameToString(entry);
    if (!MatchesMask(name, mask)) continue;
    struct stat st;
    if (::fstatat(dirFd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      // An entry removed since it was listed is simply gone; one that cannot
      // be examined (a directory without search permission) is a failure.
      if (errno != ENOENT && error != nullptr) *error = errno;
      continue;
    }
    TSearchRec rec;
    rec.Name = std::move(name);
    rec.Attr = AttrOfMode(st.st_mode, entry);
    if ((rec.Attr & special & ~attr) != 0) continue;
    rec.Size = S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : 0;
    rec.Time = static_cast<double>(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec / 1e9;
    result.push_back(std::move(rec));
  }
  ::closedir(d);
  std::sort(result.begin(), result.end(),
            [](const TSearchRec& a, const TSearchRec& b) { return a.Name < b.Name; });
  return result;
}

unsigned CurrentUmask() {
  // Linux shows the mask in /proc; setting and restoring it is the fallback,
  // which another thread creating a file at that moment could notice.
  if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, f) != nullptr) {
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    }
    std::fclose(f);
    if (found) return mask & 0777;
  }
  const mode_t old = ::umask(022);
  ::umask(old);
  return old & 0777;
}

bool RenameAtNoReplace(int dirFd, const String& oldName, const String& newName) {
  const std::string from = StringToFileName(oldName);
  const std::string to = StringToFileName(newName);
  if (::renameat2(dirFd, from.c_str(), dirFd, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  const int err = errno;
  struct stat a, b;
  const bool sameEntry = err == EEXIST &&
                         ::fstatat(dirFd, from.c_str(), &a, AT_SYMLINK_NOFOLLOW) == 0 &&
                         ::fstatat(dirFd, to.c_str(), &b, AT_SYMLINK_NOFOLLOW) == 0 &&
                         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
  // A file system that ignores letter case finds the new spelling as the
  // entry itself; one without the flag can only be checked before renaming.
  if (sameEntry || (err == EINVAL && ::fstatat(dirFd, to.c_str(), &b, AT_SYMLINK_NOFOLLOW) != 0 &&
                    errno == ENOENT)) {
    return ::renameat(dirFd, from.c_str(), dirFd, to.c_str()) == 0;
  }
  errno = err;
  return false;
}

}  // namespace qiv
