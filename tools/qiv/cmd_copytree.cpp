// qiv copytree: copies a directory tree with the library's tree copy, showing
// a progress bar on a terminal and naming every file that did not arrive.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "qiv/filesys/file_copy.h"
#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_utils.h"
#include "qiv/platform/text.h"
#include "tools/qiv/command.h"

namespace {

using qiv::tool::Args;

struct TreeTotals {
  int64_t Files = 0;
  int64_t Bytes = 0;
};

// What the copy will have to do: the regular files below dir, without
// following links, as the library's tree copy does.
TreeTotals MeasureTree(const std::string& dir) {
  namespace fs = std::filesystem;
  TreeTotals totals;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec),
       end;
       !ec && it != end; it.increment(ec)) {
    const fs::file_status st = it->symlink_status(ec);
    if (ec) break;
    if (fs::is_regular_file(st) || fs::is_symlink(st)) {
      ++totals.Files;
      if (fs::is_regular_file(st)) totals.Bytes += static_cast<int64_t>(it->file_size(ec));
    }
  }
  return totals;
}

// A one-line bar on stderr, drawn only when stderr is a terminal and redrawn
// only when its text changes.
class TreeProgress {
 public:
  explicit TreeProgress(const TreeTotals& totals)
      : FTotals(totals), FActive(isatty(STDERR_FILENO) != 0) {}
  ~TreeProgress() {
    if (FActive && !FShown.empty())
      std::fprintf(stderr, "\r%*s\r", static_cast<int>(FShown.size()), "");
  }
  void Show(int64_t bytes, int64_t files) {
    if (!FActive) return;
    constexpr int kWidth = 30;
    const int percent = FTotals.Bytes > 0
                            ? static_cast<int>(std::min<int64_t>(100, bytes * 100 / FTotals.Bytes))
                            : 100;
    char line[160];
    std::snprintf(line, sizeof line, "[%-*.*s] %3d%%  %lld/%lld files", kWidth,
                  percent * kWidth / 100, "##############################", percent,
                  static_cast<long long>(files), static_cast<long long>(FTotals.Files));
    if (FShown == line) return;
    FShown = line;
    std::fprintf(stderr, "\r%s", line);
    std::fflush(stderr);
  }

 private:
  TreeTotals FTotals;
  bool FActive;
  std::string FShown;
};

// Follows the tree copy's reports file by file: the bytes done, and the files
// whose last report fell short of their size or which did not appear.
class CopyWatcher {
 public:
  CopyWatcher(TreeProgress& progress, int64_t abortAfter)
      : FProgress(progress), FAbortAfter(abortAfter) {}

  void Report(int32_t bytes, int32_t size, const qiv::String& name, int32_t count) {
    if (name != FName) {
      Finish();
      FName = name;
    }
    FBytes = bytes;
    FSize = size;
    FProgress.Show(FDoneBytes + static_cast<uint32_t>(bytes), count);
    if (FAbortAfter >= 0 && FDoneBytes + static_cast<uint32_t>(bytes) >= FAbortAfter && !FAborted) {
      FAborted = true;
      qiv::AbortAnyFileCopying();
    }
  }
  // Closes the file last reported on.
  void Finish() {
    if (FName.empty()) return;
    struct stat st;
    const bool arrived = ::lstat(qiv::StringToUtf8(FName).c_str(), &st) == 0;
    if (!arrived || (S_ISREG(st.st_mode) && FBytes != FSize)) FIncomplete.push_back(FName);
    FDoneBytes += static_cast<uint32_t>(FBytes);
    FName.clear();
  }
  bool Aborted() const { return FAborted; }
  int64_t DoneBytes() const { return FDoneBytes; }
  const std::vector<qiv::String>& Incomplete() const { return FIncomplete; }

 private:
  TreeProgress& FProgress;
  int64_t FAbortAfter;
  bool FAborted = false;
  qiv::String FName;
  int32_t FBytes = 0;
  int32_t FSize = 0;
  int64_t FDoneBytes = 0;
  std::vector<qiv::String> FIncomplete;
};

int RunCopyTree(const Args& args) {
  const std::string sub = "copytree";
  std::vector<std::string> operands;
  int64_t abortAfter = -1;
  bool attribs = false;
  qiv::tool::ArgWalker w(args);
  while (w.Next()) {
    if (!w.IsOption()) {
      operands.push_back(w.Current());
    } else if (w.Current() == "--attribs") {
      attribs = true;
    } else if (w.Current() == "--abort-after") {
      std::string value;
      if (!w.TakeValue(value) || !qiv::TryStrToInt64(qiv::Utf8ToString(value), abortAfter) ||
          abortAfter < 0) {
        return qiv::tool::UsageError(sub, "--abort-after needs a byte count");
      }
    } else {
      return qiv::tool::UsageError(sub, "unknown option '" + w.Current() + "'");
    }
  }
  if (operands.size() != 2) return qiv::tool::UsageError(sub, "expected SRC and DST");
  const std::string& src = operands[0];
  const std::string& dst = operands[1];
  struct stat st;
  if (::stat(src.c_str(), &st) != 0) return qiv::tool::Fail(sub, src + ": " + std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) return qiv::tool::Fail(sub, src + ": " + std::strerror(ENOTDIR));
  const qiv::String srcName = qiv::Utf8ToString(src);
  const qiv::String dstName = qiv::Utf8ToString(dst);
  if (qiv::detail::DestinationInsideSource(srcName, dstName)) {
    return qiv::tool::Fail(sub, dst + ": destination lies inside the source " + src);
  }

  TreeProgress progress(MeasureTree(src));
  CopyWatcher watcher(progress, abortAfter);
  try {
    qiv::CopyFileTree(
        srcName, dstName, attribs,
        [&](int32_t b, int32_t s, const qiv::String& n, int32_t c) { watcher.Report(b, s, n, c); });
  } catch (const qiv::Exception& e) {
    watcher.Finish();
    return qiv::tool::Fail(sub, e.what());
  }
  watcher.Finish();
  int status = qiv::tool::kExitOk;
  for (const qiv::String& name : watcher.Incomplete()) {
    if (watcher.Aborted()) break;
    status = qiv::tool::Fail(sub, qiv::StringToUtf8(name) + ": not copied in full");
  }
  if (watcher.Aborted()) {
    return qiv::tool::Fail(sub, "copy aborted after " + std::to_string(watcher.DoneBytes()) +
                                    " bytes (--abort-after " + std::to_string(abortAfter) + ")");
  }
  return status;
}

void UsageCopyTree(std::ostream& out) {
  out << "Usage: qiv copytree [--attribs] [--abort-after BYTES] SRC DST\n"
         "  Copies every file below directory SRC to the same place below DST, creating\n"
         "  directories as needed; links are copied as links. A progress bar shows on a\n"
         "  terminal. --attribs also copies the permissions; --abort-after stops the copy\n"
         "  once BYTES bytes are done (exit status 2), to try the abort path. A DST\n"
         "  inside SRC is refused.\n"
         "Example:\n  qiv copytree ~/data /media/backup/data\n";
}

qiv::tool::CommandRegistrar reg{"copytree", "copy a directory tree with progress", RunCopyTree,
                                UsageCopyTree};

}  // namespace
