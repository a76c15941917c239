// Byte input and output for the checksum and codec subcommands: streams over
// file descriptors, so that files and pipes of any size pass through in fixed
// blocks, and a progress bar for large inputs.
#pragma once

#include <cstdint>
#include <string>

#include "qiv/platform/streams.h"

namespace qiv::tool {

// A bar on stderr, drawn only when stderr is a terminal and the input is known
// to be larger than 64 MiB.
class ProgressBar {
 public:
  explicit ProgressBar(int64_t total);
  ~ProgressBar();
  void Advance(int64_t bytes);

 private:
  int64_t FTotal;
  int64_t FDone = 0;
  int FShown = -1;  // the percentage on screen, -1 when not drawing
  bool FActive;
};

// Reads a file ("-" = standard input) through its descriptor.
class FdReadStream : public TStream {
 public:
  // Opens the file; Ok() and Error() tell how that went.
  explicit FdReadStream(const std::string& fileName);
  ~FdReadStream() override;
  bool Ok() const { return FFd >= 0; }
  const std::string& Error() const { return FError; }
  // Bytes left to read when the descriptor is a regular file, else -1.
  int64_t Remaining() const { return FRemaining; }
  // Reports every read to the bar (may be null).
  void SetProgress(ProgressBar* bar) { FBar = bar; }

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  void SetSize(int64_t) override {}

 private:
  int FFd = -1;
  bool FOwnsFd = false;
  int64_t FRemaining = -1;
  ProgressBar* FBar = nullptr;
  std::string FError;
};

// Writes to standard output through std::cout's buffer. Write errors raise
// EWriteError with the system's reason.
class StdoutStream : public TStream {
 public:
  StdoutStream() = default;
  int64_t Read(void*, int64_t) override { return 0; }
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t, TSeekOrigin) override { return -1; }
  void SetSize(int64_t) override {}
  void Flush();
};

}  // namespace qiv::tool
