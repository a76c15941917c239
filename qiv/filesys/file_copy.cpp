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

#include "qiv/filesys/path_names.h"
#include "qiv/platform/exceptions.h"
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
};
TTreeCopyState gTree;

// Owns a file descriptor and closes it once.
class TFd {
 public:
  explicit TFd(int fd = -1) : FFd(fd) {}
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  ~TFd() { Close(); }
  void Reset(int fd) {
    Close();
    FFd = fd;
  }
  int Get() const { return FFd; }
  bool Valid() const { return FFd >= 0; }
  // Closes the descriptor; false when the system reports a failure, which for
  // a written file can be a write that did not reach the disk.
  bool Close() {
    if (FFd < 0) return true;
    const bool ok = ::close(FFd) == 0;
    FFd = -1;
    return ok;
  }

 private:
  int FFd;
};

[[noreturn]] void RaiseFileError(int err, const String& name) {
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
    if (n <= 0) return false;
    buf += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

int32_t Low32(int64_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}

std::string Native(const String& name) {
  return StringToUtf8(name);
}

}  // namespace

void AbortAnyFileCopying() {
  gAbort.store(true, std::memory_order_relaxed);
}

int32_t FileCopyFeedBk(const String& SourceName, const String& DestName, bool CopyAttribs,
                       const TFileCopyFeedBack& FeedBack) {
  gAbort.store(false, std::memory_order_relaxed);
  String dest = DestName;
  if (DirExists(DestName)) dest = detail::WithTrailingDelim(DestName) + ExtractFileName(SourceName);

  // The size comes from the open source. Only regular files are copied: a
  // pipe would block the copy and a device would never end.
  struct stat srcStat;
  {
    TFd probe(::open(Native(SourceName).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!probe.Valid()) RaiseFileError(errno, SourceName);
    if (::fstat(probe.Get(), &srcStat) != 0) RaiseFileError(errno, SourceName);
    if (S_ISDIR(srcStat.st_mode)) RaiseFileError(EISDIR, SourceName);
    if (!S_ISREG(srcStat.st_mode)) RaiseFileError(EINVAL, SourceName);
  }
  const int32_t size = Low32(srcStat.st_size);
  if (FeedBack) FeedBack(0, size);

  int32_t status = 0;
  int32_t copied = 0;
  bool complete = false;
  // Non-blocking opens: a name that turned into a pipe since it was probed, or
  // a destination that is one, fails instead of waiting for a peer forever.
  TFd src(::open(Native(SourceName).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  TFd dst;
  if (!src.Valid()) {
    status = -1;
  } else {
    // Truncating the source itself (the same file under another name or
    // through a link) would destroy it; that counts as a destination that
    // cannot be created.
    struct stat dstStat;
    struct stat openSrc;
    const bool sameFile = ::stat(Native(dest).c_str(), &dstStat) == 0 &&
                          ::fstat(src.Get(), &openSrc) == 0 && dstStat.st_dev == openSrc.st_dev &&
                          dstStat.st_ino == openSrc.st_ino;
    if (!sameFile) {
      dst.Reset(::open(Native(dest).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC,
                       0666));
    }
    if (!dst.Valid()) status = -2;
  }

  if (status == 0) {
    std::array<uint8_t, kBlockSize> buffer;
    ssize_t n = 0;
    do {
      n = ReadBlock(src.Get(), buffer.data(), buffer.size());
      if (n < 0) {
        status = -4;
        n = 0;
      }
      if (FeedBack) FeedBack(copied, size);
      copied = Low32(int64_t{copied} + n);
      if (n > 0 && !WriteAll(dst.Get(), buffer.data(), static_cast<std::size_t>(n))) status = -3;
    } while (n == static_cast<ssize_t>(kBlockSize) && status == 0 &&
             !gAbort.load(std::memory_order_relaxed));
    // An abort after the last full block still leaves a complete copy.
    complete = status == 0 && (n < static_cast<ssize_t>(kBlockSize) || copied == size);
  }

  if (complete) {
    const timespec times[2] = {{0, UTIME_OMIT}, srcStat.st_mtim};
    ::futimens(dst.Get(), times);
    if (CopyAttribs) ::fchmod(dst.Get(), (srcStat.st_mode & 07777) | S_IWUSR);
  }
  // A write the system could not complete may only show when the file is
  // closed; the copy has then failed.
  if (!dst.Close() && status == 0) status = -3;
  src.Close();
  if (FeedBack) FeedBack(copied, size);
  return status;
}

namespace {

void RelayFileReport(int32_t bytesCopied, int32_t sizeOfFile) {
  gTree.LastBytes = bytesCopied;
  gTree.LastSize = sizeOfFile;
  if (gTree.FeedBack) gTree.FeedBack(bytesCopied, sizeOfFile, gTree.CurrentFile, gTree.FileCount);
}

// A symbolic link is copied as a link, so the copy never reaches outside the
// source tree.
void CopyLink(const String& source, const String& dest) {
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::read_symlink(Native(source), ec);
  if (!ec) std::filesystem::create_symlink(target, Native(dest), ec);
}

void CopyTreeStep(const String& src, const String& dst, bool copyAttribs) {
  ForceDirectories(dst);
  for (const TSearchRec& rec : FindFiles(src, u"*", faAnyFile)) {
    if (gAbort.load(std::memory_order_relaxed)) return;
    if ((rec.Attr & faDirectory) != 0) {
      CopyTreeStep(src + rec.Name + PathDelim, dst + rec.Name + PathDelim, copyAttribs);
      continue;
    }
    const bool link = (rec.Attr & faSymLink) != 0;
    if (!link && (rec.Attr & faSysFile) != 0) continue;
    gTree.CurrentFile = dst + rec.Name;
    ++gTree.FileCount;
    if (link) {
      CopyLink(src + rec.Name, gTree.CurrentFile);
      gTree.LastBytes = 0;
      gTree.LastSize = 0;
    } else {
      FileCopyFeedBk(src + rec.Name, gTree.CurrentFile, copyAttribs, RelayFileReport);
    }
    if (gTree.FeedBack) {
      gTree.FeedBack(gTree.LastBytes, gTree.LastSize, gTree.CurrentFile, gTree.FileCount);
    }
  }
}

}  // namespace

void CopyFileTree(const String& SourceDir, const String& DestDir, bool CopyAttribs,
                  const TTreeCopyFeedBack& FeedBack) {
  gTree = TTreeCopyState();
  gTree.FeedBack = FeedBack;
  gAbort.store(false, std::memory_order_relaxed);
  const String src = detail::WithTrailingDelim(SourceDir);
  const String dst = detail::WithTrailingDelim(DestDir);
  if (detail::DestinationInsideSource(src, dst)) return;
  CopyTreeStep(src, dst, CopyAttribs);
}

namespace detail {

// The copy would otherwise read its own output without end.
bool DestinationInsideSource(const String& src, const String& dst) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path s = fs::weakly_canonical(fs::absolute(Native(src.empty() ? u"." : src), ec), ec);
  if (ec) return false;
  const fs::path d = fs::weakly_canonical(fs::absolute(Native(dst.empty() ? u"." : dst), ec), ec);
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
