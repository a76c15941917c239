// File-descriptor streams and the progress bar of the checksum and codec
// subcommands.
#include "tools/qiv/codec_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "tools/qiv/fd_output.h"

namespace qiv::tool {

namespace {
// The bar appears only for inputs larger than 64 MiB, and only when standard error is a terminal.
constexpr int64_t kProgressThreshold = int64_t{64} * 1024 * 1024;
constexpr int kBarWidth = 40;
}  // namespace

ProgressBar::ProgressBar(int64_t total)
    : FTotal(total), FActive(total > kProgressThreshold && isatty(STDERR_FILENO)) {}

ProgressBar::~ProgressBar() {
  // kBarWidth + 8 spaces cover the whole bar line: the brackets, 40 cells, a space and "100%" come
  // to 47 characters.
  if (FActive && FShown >= 0) std::fprintf(stderr, "\r%*s\r", kBarWidth + 8, "");
}

void ProgressBar::Advance(int64_t bytes) {
  if (!FActive) return;
  FDone += bytes;
  // Reading past FTotal, for example from a file that grew, is shown as 100. 96 MiB done of 128
  // gives 75.
  const int percent = static_cast<int>(FDone >= FTotal ? 100 : FDone * 100 / FTotal);
  if (percent == FShown) return;
  FShown = percent;
  // 75 percent fills 30 of the 40 cells; the %.*s takes that many '#' from the literal, and the
  // rest is filled with spaces.
  const int filled = percent * kBarWidth / 100;
  std::fprintf(stderr, "\r[%.*s%*s] %3d%%", filled, "########################################",
               kBarWidth - filled, "", percent);
  std::fflush(stderr);
}

FdReadStream::FdReadStream(const std::string& fileName) {
  const std::string shown = fileName == "-" ? "standard input" : fileName;
  if (fileName == "-") {
    // Standard input is not owned, so the destructor leaves it open.
    FFd = STDIN_FILENO;
  } else {
    FFd = open(fileName.c_str(), O_RDONLY);
    FOwnsFd = true;
    if (FFd < 0) {
      FError = shown + ": " + std::strerror(errno);
      return;
    }
  }
  struct stat st {};
  if (fstat(FFd, &st) == 0) {
    // A directory is refused here with the EISDIR message, so the error shows up at open time and
    // not at the first read.
    if (S_ISDIR(st.st_mode)) {
      FError = shown + ": " + std::strerror(EISDIR);
      if (FOwnsFd) close(FFd);
      FFd = -1;
      return;
    }
    if (S_ISREG(st.st_mode)) {
      const off_t pos = lseek(FFd, 0, SEEK_CUR);
      // Only regular files get a size: the file's size minus the current offset, so a redirected
      // standard input that has been partly read counts only what is left.
      FRemaining = st.st_size - (pos > 0 ? pos : 0);
    }
  }
}

FdReadStream::~FdReadStream() {
  if (FOwnsFd && FFd >= 0) close(FFd);
}

int64_t FdReadStream::Read(void* buffer, int64_t count) {
  if (FFd < 0 || count <= 0) return 0;
  for (;;) {
    const ssize_t n = read(FFd, buffer, static_cast<size_t>(count));
    // Reads interrupted by a signal are retried; any other error is thrown as EReadError.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw EReadError(std::strerror(errno));
    // The bar advances by the bytes just read; at end of input this is 0.
    if (FBar) FBar->Advance(n);
    return n;
  }
}

int64_t FdReadStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
                     : origin == TSeekOrigin::soEnd     ? SEEK_END
                                                        : SEEK_CUR;
  return FFd < 0 ? -1 : lseek(FFd, offset, whence);
}

namespace {
[[noreturn]] void RaiseStdoutError() {
  const int code = StdoutError();
  // StdoutError's code is used when it has one; otherwise the error is reported as EIO.
  throw EWriteError(std::strerror(code != 0 ? code : EIO));
}
}  // namespace

int64_t StdoutStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  // Writes go through std::cout, so they share its buffer and its error state.
  if (!std::cout.write(static_cast<const char*>(buffer), count)) RaiseStdoutError();
  return count;
}

void StdoutStream::Flush() {
  if (!std::cout.flush()) RaiseStdoutError();
}

}  // namespace qiv::tool
