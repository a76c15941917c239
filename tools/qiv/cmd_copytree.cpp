// qiv copytree: copies a directory tree with the library's tree copy, showing
// a progress bar on a terminal and naming every file that did not arrive.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "qiv/filesys/file_copy.h"
#include "qiv/platform/dir_fd.h"
#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_utils.h"
#include "qiv/platform/text.h"
#include "tools/qiv/command.h"

namespace {

using qiv::tool::Args;

// Measured before the copy starts. The progress bar divides by Bytes and shows Files as the file
// count to reach.
struct TreeTotals {
  int64_t Files = 0;
  int64_t Bytes = 0;
};

// What the copy will have to do: the regular files and links below the open
// directory, walked as the library's tree copy walks (through descriptors,
// not following links).
void MeasureTree(int dirFd, TreeTotals& totals) {
  // Directories are checked first; any other entry counts only if it has the archive or link
  // attribute. A subdirectory that cannot be opened is skipped silently, so the totals leave it
  // out.
  for (const qiv::TSearchRec& rec : qiv::FindFilesAt(dirFd, u"*", qiv::faAnyFile)) {
    if ((rec.Attr & qiv::faDirectory) != 0) {
      const qiv::TFd sub = qiv::OpenSubdirectory(dirFd, rec.Name);
      if (sub.Valid()) MeasureTree(sub.Get(), totals);
    } else if ((rec.Attr & (qiv::faArchive | qiv::faSymLink)) != 0) {
      ++totals.Files;
      // For links, the size is taken as the search record reports it.
      totals.Bytes += rec.Size;
    }
  }
}

// A one-line bar on stderr, drawn only when stderr is a terminal and redrawn
// only when its text changes.
class TreeProgress {
 public:
  // Whether stderr is a terminal is decided once. When it is not, Show and the destructor print
  // nothing.
  explicit TreeProgress(const TreeTotals& totals)
      : FTotals(totals), FActive(isatty(STDERR_FILENO) != 0) {}
  // Overwrites the last bar with as many spaces as it had, then returns the cursor to the line
  // start.
  ~TreeProgress() {
    if (FActive && !FShown.empty())
      std::fprintf(stderr, "\r%*s\r", static_cast<int>(FShown.size()), "");
  }
  void Show(int64_t bytes, int64_t files) {
    if (!FActive) return;
    constexpr int kWidth = 30;
    // Integer percent, capped at 100, and 100 when the tree holds no bytes. With 1000 bytes in
    // total and 250 done this gives 25%, and the bar gets 25 * 30 / 100 = 7 '#'. Those are cut by
    // precision from the 30-character run of '#' and padded to 30 by the left-justified width.
    const int percent = FTotals.Bytes > 0
                            ? static_cast<int>(std::min<int64_t>(100, bytes * 100 / FTotals.Bytes))
                            : 100;
    char line[160];
    std::snprintf(line, sizeof line, "[%-*.*s] %3d%%  %lld/%lld files", kWidth,
                  percent * kWidth / 100, "##############################", percent,
                  static_cast<long long>(files), static_cast<long long>(FTotals.Files));
    // Reports come far more often than the text changes, so comparing with the last text keeps
    // stderr from being rewritten on every report.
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

// Follows the tree copy's reports: the bytes done, and the file that was
// being copied when the copy was aborted.
class CopyWatcher {
 public:
  CopyWatcher(TreeProgress& progress, int64_t abortAfter)
      : FProgress(progress), FAbortAfter(abortAfter) {}

  // A new name means the previous file is done, so its last reported byte count joins FDoneBytes;
  // on the first report FBytes is still 0. Example: "a" reports 100, then 300, then "b" reports
  // 50. FDoneBytes becomes 300 and done is 350.
  void Report(int32_t bytes, int32_t size, const qiv::String& name, int32_t count) {
    if (name != FName) {
      FDoneBytes += static_cast<uint32_t>(FBytes);
      FName = name;
    }
    FBytes = bytes;
    FSize = size;
    // Byte counts are read as unsigned 32-bit values before they are widened to 64 bits.
    const int64_t done = FDoneBytes + static_cast<uint32_t>(bytes);
    FProgress.Show(done, count);
    // An FAbortAfter of -1 means no limit. FAborted makes sure AbortAnyFileCopying is called only
    // once, even though reports keep coming.
    if (FAbortAfter >= 0 && done >= FAbortAfter && !FAborted) {
      FAborted = true;
      qiv::AbortAnyFileCopying();
    }
  }
  bool Aborted() const { return FAborted; }
  int64_t DoneBytes() const { return FDoneBytes + static_cast<uint32_t>(FBytes); }
  // The file last reported on, when it did not arrive in full.
  qiv::String PartialFile() const { return FBytes != FSize ? FName : qiv::String(); }

 private:
  TreeProgress& FProgress;
  int64_t FAbortAfter;
  bool FAborted = false;
  qiv::String FName;
  int32_t FBytes = 0;
  int32_t FSize = 0;
  int64_t FDoneBytes = 0;
};

std::string Shown(const qiv::String& name) {
  return qiv::tool::FileNameBytes(name);
}

// Falls back to EIO when the code is 0, so a failure never prints the text for "no error".
std::string Reason(int32_t err) {
  return std::strerror(err != 0 ? err : EIO);
}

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
      // Negative counts are refused, since -1 is the internal "no limit" value.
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
  // An empty name is no directory; the library would take it for the
  // working directory and overwrite what is there.
  for (const std::string* name : {&src, &dst}) {
    if (name->empty()) return qiv::tool::Fail(sub, "'': " + Reason(ENOENT));
  }
  struct stat st;
  // stat follows links, so a link to a directory is accepted as SRC.
  if (::stat(src.c_str(), &st) != 0) return qiv::tool::Fail(sub, src + ": " + Reason(errno));
  if (!S_ISDIR(st.st_mode)) return qiv::tool::Fail(sub, src + ": " + Reason(ENOTDIR));
  const qiv::String srcName = qiv::tool::FileArg(src);
  const qiv::String dstName = qiv::tool::FileArg(dst);
  // Checked before measuring or copying, so nothing is created under DST when the copy is refused.
  if (qiv::detail::DestinationInsideSource(srcName, dstName)) {
    return qiv::tool::Fail(sub, dst + ": destination lies inside the source " + src);
  }

  TreeTotals totals;
  // If SRC cannot be opened here, the totals stay zero and the bar shows 100% from the start. The
  // copy still runs and reports its own errors.
  if (const qiv::TFd d = qiv::OpenDirectory(srcName); d.Valid()) MeasureTree(d.Get(), totals);
  TreeProgress progress(totals);
  CopyWatcher watcher(progress, abortAfter);
  qiv::detail::TTreeCopyOutcome outcome;
  bool stopped = false;
  try {
    qiv::detail::CopyFileTreeWithOutcome(
        srcName, dstName, attribs,
        [&](int32_t b, int32_t s, const qiv::String& n, int32_t c) { watcher.Report(b, s, n, c); },
        outcome);
  } catch (const qiv::EInOutError&) {
    stopped = true;  // the outcome names where and why
  }
  int status = qiv::tool::kExitOk;
  // Every failed file is named, even when the copy stopped, and these lines come before the stop
  // message. status keeps the value of the last Fail.
  for (const qiv::detail::TTreeCopyFailure& f : outcome.Failed) {
    status = qiv::tool::Fail(sub, Shown(f.Name) + ": not copied: " + Reason(f.ErrorCode));
  }
  // Special files only produce a warning and do not change the exit status.
  if (!outcome.Special.empty()) {
    qiv::tool::Warn(sub, "left out " + std::to_string(outcome.Special.size()) +
                             " special file(s) (FIFOs, sockets, devices), e.g. " +
                             Shown(outcome.Special.front()));
  }
  if (stopped) {
    return qiv::tool::Fail(sub, Shown(outcome.StoppedAt) + ": " + Reason(outcome.StopError) +
                                    "; the rest of the tree was not copied");
  }
  // The abort is reported through Fail twice: once for the partial file or the byte count, once
  // for the rest of the tree. The second call's value is returned.
  if (watcher.Aborted()) {
    const std::string why = "aborted after " + std::to_string(watcher.DoneBytes()) +
                            " bytes (--abort-after " + std::to_string(abortAfter) + ")";
    const qiv::String partial = watcher.PartialFile();
    if (!partial.empty()) {
      qiv::tool::Fail(sub, Shown(partial) + ": partial copy, " + why);
    } else {
      qiv::tool::Fail(sub, "copy " + why);
    }
    return qiv::tool::Fail(sub, "the rest of the tree was not copied");
  }
  return status;
}

void UsageCopyTree(std::ostream& out) {
  out << "Usage: qiv copytree [--attribs] [--abort-after BYTES] SRC DST\n"
         "  Copies every file below directory SRC to the same place below DST, creating\n"
         "  directories as needed; links are copied as links, never followed, and links\n"
         "  or pipes in DST are replaced, not written through. Copies get the source's\n"
         "  permissions limited by the umask; --attribs keeps the permissions and the\n"
         "  directories' times too. FIFOs, sockets and devices are left out and counted\n"
         "  on stderr. A progress bar shows on a terminal. --abort-after stops the copy\n"
         "  once BYTES bytes are done (exit status 2), to try the abort path. A DST\n"
         "  inside SRC, or an empty name, is refused.\n"
         "Example:\n  qiv copytree ~/data /media/backup/data\n";
}

qiv::tool::CommandRegistrar reg{"copytree", "copy a directory tree with progress", RunCopyTree,
                                UsageCopyTree};

}  // namespace
