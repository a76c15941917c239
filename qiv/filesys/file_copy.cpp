// Block-wise file copy with reports, the tree copy built on it, and the abort
// switch they share.

#include "qiv/filesys/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "qiv/filesys/path_names.h"
#include "qiv/platform/dir_fd.h"
#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/file_utils.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

constexpr std::size_t kBlockSize = 8192;

// Written by AbortAnyFileCopying, possibly from another thread, and read by
// the copy loops; atomic so that the store is seen without a data race.
std::atomic<bool> gAbort{false};

// The running tree copy's state, shared with the relay that each file copy
// reports to.
struct TTreeCopyState {
  TTreeCopyFeedBack FeedBack;
  String CurrentFile;
  int32_t FileCount = 0;
  int32_t LastBytes = 0;
  int32_t LastSize = 0;
  detail::TTreeCopyOutcome* Outcome = nullptr;  // set while a tree copy runs
};
TTreeCopyState gTree;

[[noreturn]] void RaiseFileError(int err, const String& name) {
  if (gTree.Outcome != nullptr) {
    gTree.Outcome->StoppedAt = name;
    gTree.Outcome->StopError = err;
  }
  const String reason =
      err == ENOENT ? String(u"File not found") : Utf8ToString(std::strerror(err));
  throw EInOutError(reason + u": \"" + name + u"\"", err);
}

// Reads until the block is full or the file ends; -1 on a read error.
ssize_t ReadBlock(int fd, uint8_t* buf, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, buf + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

bool WriteAll(int fd, const uint8_t* buf, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, buf, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    buf += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

int32_t Low32(int64_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}

bool AllZero(const uint8_t* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (p[i] != 0) return false;
  }
  return true;
}

// True when the n bytes at pos of the file hold no data: a hole of a sparse
// file. Leaves the file position where it was.
bool InHole(int fd, off_t pos, std::size_t n) {
  const off_t here = ::lseek(fd, 0, SEEK_CUR);
  const off_t data = ::lseek(fd, pos, SEEK_DATA);
  const int err = errno;
  ::lseek(fd, here, SEEK_SET);
  if (data < 0) return err == ENXIO;  // no data at or after pos
  return data >= pos + static_cast<off_t>(n);
}

// One end of a copy: an entry of an open directory, and its full name for
// reports and errors.
struct TEntry {
  int Dir;
  std::string Name;
  String Shown;
};

// Opens the destination for writing: a new file is created without access
// for group and others, an existing regular file is closed to them before it
// is truncated. A link, pipe, socket or device of that name is removed, never
// written through or opened. -1 with errno set when it cannot be made (a
// directory of that name, or the source file itself).
int OpenDestination(const TEntry& dst, const struct stat& src) {
  const char* name = dst.Name.c_str();
  struct stat st;
  if (::fstatat(dst.Dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(st.st_mode)) {
      errno = EISDIR;
      return -1;
    }
    if (st.st_dev == src.st_dev && st.st_ino == src.st_ino) {
      errno = EINVAL;  // truncating it would destroy the source
      return -1;
    }
    if (S_ISREG(st.st_mode)) {
      TFd fd(::openat(dst.Dir, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
      struct stat opened;
      if (!fd.Valid() || ::fstat(fd.Get(), &opened) != 0) return -1;
      if (!S_ISREG(opened.st_mode) || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev) {
        errno = EAGAIN;  // replaced while it was opened
        return -1;
      }
      if (opened.st_uid == ::geteuid()) ::fchmod(fd.Get(), opened.st_mode & 0700);
      if (::ftruncate(fd.Get(), 0) != 0) return -1;
      return fd.Release();
    }
    if (::unlinkat(dst.Dir, name, 0) != 0) return -1;
  } else if (errno != ENOENT) {
    return -1;
  }
  return ::openat(dst.Dir, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// The permissions a complete copy gets.
mode_t CopyMode(const struct stat& src, bool copyAttribs, const struct stat& dst) {
  if (!copyAttribs) return src.st_mode & 0777 & ~static_cast<mode_t>(CurrentUmask());
  mode_t mode = (src.st_mode & 07777) | S_IWUSR;
  // A set-user or set-group bit on a file of another owner would hand out
  // rights that the source never gave.
  if (dst.st_uid != src.st_uid) mode &= ~S_ISUID;
  if (dst.st_gid != src.st_gid) mode &= ~S_ISGID;
  return mode;
}

// The file copy on open directories; errnoOut receives the reason of a
// non-zero status.
int32_t CopyFileAt(const TEntry& src, bool followSource, const TEntry& dst, bool copyAttribs,
                   const TFileCopyFeedBack& FeedBack, int& errnoOut) {
  gAbort.store(false, std::memory_order_relaxed);
  errnoOut = 0;
  // One open for the size and the data. Non-blocking, and only regular files
  // are copied: a pipe would block the copy and a device would never end.
  TFd in(::openat(src.Dir, src.Name.c_str(),
                  O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followSource ? 0 : O_NOFOLLOW)));
  if (!in.Valid()) RaiseFileError(errno, src.Shown);
  struct stat srcStat;
  if (::fstat(in.Get(), &srcStat) != 0) RaiseFileError(errno, src.Shown);
  if (S_ISDIR(srcStat.st_mode)) RaiseFileError(EISDIR, src.Shown);
  if (!S_ISREG(srcStat.st_mode)) RaiseFileError(EINVAL, src.Shown);
  const int32_t size = Low32(srcStat.st_size);
  if (FeedBack) FeedBack(0, size);

  int32_t status = 0;
  int32_t copied = 0;
  int64_t total = 0;  // the true count, beyond what the 32-bit reports hold
  bool complete = false;
  TFd out(OpenDestination(dst, srcStat));
  if (!out.Valid()) {
    status = -2;
    errnoOut = errno;
  }

  bool endsInHole = false;
  if (status == 0) {
    std::array<uint8_t, kBlockSize> buffer;
    ssize_t n = 0;
    do {
      n = ReadBlock(in.Get(), buffer.data(), buffer.size());
      if (n < 0) {
        status = -4;
        errnoOut = errno;
        n = 0;
      }
      if (FeedBack) FeedBack(copied, size);
      copied = Low32(int64_t{copied} + n);
      if (n > 0) {
        const auto len = static_cast<std::size_t>(n);
        // A block of zeros that the source holds as a hole stays a hole.
        endsInHole = AllZero(buffer.data(), len) && InHole(in.Get(), total, len);
        if (endsInHole ? ::lseek(out.Get(), n, SEEK_CUR) < 0
                       : !WriteAll(out.Get(), buffer.data(), len)) {
          status = -3;
          errnoOut = errno;
        }
        total += n;
      }
    } while (n == static_cast<ssize_t>(kBlockSize) && status == 0 &&
             !gAbort.load(std::memory_order_relaxed));
    // A hole at the end exists only once the file has its length.
    if (endsInHole && status == 0 && ::ftruncate(out.Get(), total) != 0) {
      status = -3;
      errnoOut = errno;
    }
    // An abort after the last full block still leaves a complete copy.
    complete = status == 0 && (n < static_cast<ssize_t>(kBlockSize) || copied == size);
  }

  struct stat dstStat;
  if (complete && ::fstat(out.Get(), &dstStat) == 0) {
    ::fchmod(out.Get(), CopyMode(srcStat, copyAttribs, dstStat));
    const timespec times[2] = {{0, UTIME_OMIT}, srcStat.st_mtim};
    ::futimens(out.Get(), times);
  }
  // A write the system could not complete may only show when the file is
  // closed; the copy has then failed.
  if (!out.Close() && status == 0) {
    status = -3;
    errnoOut = errno;
  }
  in.Close();
  if (FeedBack) FeedBack(copied, size);
  return status;
}

}  // namespace

void AbortAnyFileCopying() {
  gAbort.store(true, std::memory_order_relaxed);
}

int32_t FileCopyFeedBk(const String& SourceName, const String& DestName, bool CopyAttribs,
                       const TFileCopyFeedBack& FeedBack) {
  String dest = DestName;
  if (DirExists(DestName)) dest = detail::WithTrailingDelim(DestName) + ExtractFileName(SourceName);
  int err = 0;
  return CopyFileAt({AT_FDCWD, StringToFileName(SourceName), SourceName}, true,
                    {AT_FDCWD, StringToFileName(dest), dest}, CopyAttribs, FeedBack, err);
}

namespace {

void RelayFileReport(int32_t bytesCopied, int32_t sizeOfFile) {
  gTree.LastBytes = bytesCopied;
  gTree.LastSize = sizeOfFile;
  if (gTree.FeedBack) gTree.FeedBack(bytesCopied, sizeOfFile, gTree.CurrentFile, gTree.FileCount);
}

// Recreates the link `name` of srcDir in dstDir, replacing whatever
// non-directory has that name there. False with errno set on failure.
bool CopyLinkAt(int srcDir, int dstDir, const std::string& name) {
  std::string target(256, '\0');
  for (;;) {
    const ssize_t n = ::readlinkat(srcDir, name.c_str(), target.data(), target.size());
    if (n < 0) return false;
    if (static_cast<std::size_t>(n) < target.size()) {
      target.resize(static_cast<std::size_t>(n));
      break;
    }
    target.resize(target.size() * 2);
  }
  if (::symlinkat(target.c_str(), dstDir, name.c_str()) == 0) return true;
  struct stat st;
  if (errno != EEXIST || ::fstatat(dstDir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return false;
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  return ::unlinkat(dstDir, name.c_str(), 0) == 0 &&
         ::symlinkat(target.c_str(), dstDir, name.c_str()) == 0;
}

// Makes (or takes) the destination directory `name` of dstDir and opens it.
// A link or special file of that name is replaced; a regular file is not,
// and raises EInOutError like any other failure.
TFd MakeSubdirectory(int dstDir, const std::string& name, const String& shown, bool& created) {
  created = ::mkdirat(dstDir, name.c_str(), 0700) == 0;
  if (!created) {
    struct stat st;
    if (errno != EEXIST || ::fstatat(dstDir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      RaiseFileError(errno, shown);
    }
    if (S_ISREG(st.st_mode)) RaiseFileError(ENOTDIR, shown);
    if (!S_ISDIR(st.st_mode)) {
      if (::unlinkat(dstDir, name.c_str(), 0) != 0 || ::mkdirat(dstDir, name.c_str(), 0700) != 0) {
        RaiseFileError(errno, shown);
      }
      created = true;
    }
  }
  TFd fd(::openat(dstDir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.Valid()) RaiseFileError(errno, shown);
  return fd;
}

// Gives a copied directory its permissions (those of a directory this copy
// made; with copyAttribs any, and the time too) once its contents are in.
void FinishDirectory(int dstFd, const struct stat& src, bool copyAttribs, bool created) {
  struct stat dst;
  if (::fstat(dstFd, &dst) != 0) return;
  if (created || copyAttribs) ::fchmod(dstFd, CopyMode(src, copyAttribs, dst));
  if (copyAttribs && !gAbort.load(std::memory_order_relaxed)) {
    const timespec times[2] = {{0, UTIME_OMIT}, src.st_mtim};
    ::futimens(dstFd, times);
  }
}

void CopyTreeStep(int srcFd, const String& src, int dstFd, const String& dst, bool copyAttribs) {
  int err = 0;
  const std::vector<TSearchRec> entries = FindFilesAt(srcFd, u"*", faAnyFile, &err);
  // An unreadable directory must not pass for an empty one.
  if (err != 0) RaiseFileError(err, src);
  for (const TSearchRec& rec : entries) {
    if (gAbort.load(std::memory_order_relaxed)) return;
    const std::string name = StringToFileName(rec.Name);
    if ((rec.Attr & faDirectory) != 0) {
      const String srcSub = src + rec.Name + PathDelim;
      const String dstSub = dst + rec.Name + PathDelim;
      const TFd in = OpenSubdirectory(srcFd, rec.Name);
      struct stat st;
      if (!in.Valid() || ::fstat(in.Get(), &st) != 0) RaiseFileError(errno, srcSub);
      bool created = false;
      const TFd out = MakeSubdirectory(dstFd, name, dstSub, created);
      CopyTreeStep(in.Get(), srcSub, out.Get(), dstSub, copyAttribs);
      FinishDirectory(out.Get(), st, copyAttribs, created);
      continue;
    }
    const bool link = (rec.Attr & faSymLink) != 0;
    if (!link && (rec.Attr & faSysFile) != 0) {
      gTree.Outcome->Special.push_back(src + rec.Name);
      continue;
    }
    gTree.CurrentFile = dst + rec.Name;
    ++gTree.FileCount;
    int32_t status = 0;
    if (link) {
      gTree.LastBytes = 0;
      gTree.LastSize = 0;
      if (!CopyLinkAt(srcFd, dstFd, name)) {
        status = -2;
        err = errno;
      }
    } else {
      status = CopyFileAt({srcFd, name, src + rec.Name}, false, {dstFd, name, gTree.CurrentFile},
                          copyAttribs, RelayFileReport, err);
    }
    if (gTree.FeedBack) {
      gTree.FeedBack(gTree.LastBytes, gTree.LastSize, gTree.CurrentFile, gTree.FileCount);
    }
    // A file whose destination cannot be made is skipped; a read or write
    // that fails half-way is an I/O error and ends the copy.
    if (status == -4) RaiseFileError(err, src + rec.Name);
    if (status == -3) RaiseFileError(err, gTree.CurrentFile);
    if (status != 0) gTree.Outcome->Failed.push_back({gTree.CurrentFile, status, err});
  }
}

}  // namespace

void CopyFileTree(const String& SourceDir, const String& DestDir, bool CopyAttribs,
                  const TTreeCopyFeedBack& FeedBack) {
  detail::TTreeCopyOutcome outcome;
  detail::CopyFileTreeWithOutcome(SourceDir, DestDir, CopyAttribs, FeedBack, outcome);
}

namespace detail {

void CopyFileTreeWithOutcome(const String& SourceDir, const String& DestDir, bool CopyAttribs,
                             const TTreeCopyFeedBack& FeedBack, TTreeCopyOutcome& Outcome) {
  gTree = TTreeCopyState();
  gTree.FeedBack = FeedBack;
  Outcome = TTreeCopyOutcome();
  gTree.Outcome = &Outcome;
  struct TDetach {
    ~TDetach() { gTree.Outcome = nullptr; }
  } detach;
  gAbort.store(false, std::memory_order_relaxed);
  const String src = WithTrailingDelim(SourceDir);
  const String dst = WithTrailingDelim(DestDir);
  if (DestinationInsideSource(src, dst)) return;

  // The source first: a missing one creates nothing.
  const TFd in = OpenDirectory(src);
  struct stat st;
  if (!in.Valid() || ::fstat(in.Get(), &st) != 0) RaiseFileError(errno, src);
  const bool existed = DirExists(dst.empty() ? String(u".") : dst);
  errno = 0;
  if (!existed && !ForceDirectories(dst)) RaiseFileError(errno != 0 ? errno : EIO, dst);
  const TFd out = OpenDirectory(dst);
  if (!out.Valid()) RaiseFileError(errno, dst);
  // A new directory stays closed to others until it has its final mode.
  if (!existed) ::fchmod(out.Get(), 0700);
  CopyTreeStep(in.Get(), src, out.Get(), dst, CopyAttribs);
  FinishDirectory(out.Get(), st, CopyAttribs, !existed);
}

// The copy would otherwise read its own output without end.
bool DestinationInsideSource(const String& src, const String& dst) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path s =
      fs::weakly_canonical(fs::absolute(StringToPath(src.empty() ? u"." : src), ec), ec);
  if (ec) return false;
  const fs::path d =
      fs::weakly_canonical(fs::absolute(StringToPath(dst.empty() ? u"." : dst), ec), ec);
  if (ec) return false;
  auto si = s.begin();
  auto di = d.begin();
  for (; si != s.end() && !si->empty(); ++si, ++di) {
    if (di == d.end() || *si != *di) return false;
  }
  return true;
}

void ReleaseTreeCopyState() {
  gTree = TTreeCopyState();
}

}  // namespace detail
}  // namespace qiv
