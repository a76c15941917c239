// Scanning, counting and finding files through directory trees.

#include "qiv/filesys/file_scan.h"

#include "qiv/platform/dir_fd.h"
#include "qiv/platform/file_utils.h"

namespace qiv {
namespace {

// The subdirectories a scan descends into: plain and read-only directories,
// never links (the enumeration does not mark a link as a directory) and not
// hidden ones.
constexpr int32_t kDirFilter = faDirectory | faReadOnly;

struct TScan {
  String Pattern;
  bool Recursive;
  TStringList* List;
  int32_t Counter;
  const TScanFilesFeedback& FeedBack;
};

// Scans the open directory dirFd, named dir (with its separator). Each
// subdirectory is opened from its parent without following a link, so the
// names listed are those of the directories actually searched.
void ScanStep(int dirFd, const String& dir, TScan& scan) {
  if (scan.FeedBack) scan.FeedBack(dir, scan.Counter);
  if (dirFd < 0) return;
  for (const TSearchRec& rec : FindFilesAt(dirFd, scan.Pattern, faAnyFile)) {
    if ((rec.Attr & faDirectory) != 0) continue;
    if (scan.List != nullptr) scan.List->Add(dir + rec.Name);
    ++scan.Counter;
  }
  if (!scan.Recursive) return;
  for (const TSearchRec& rec : FindFilesAt(dirFd, u"*", kDirFilter)) {
    if ((rec.Attr & faDirectory) == 0) continue;
    const TFd sub = OpenSubdirectory(dirFd, rec.Name);
    if (sub.Valid()) ScanStep(sub.Get(), dir + rec.Name + PathDelim, scan);
  }
}

int32_t Scan(const String& Mask, bool Recursive, TStringList* FileList,
             const TScanFilesFeedback& FeedBack) {
  TScan scan{ExtractFileName(Mask), Recursive, FileList, 0, FeedBack};
  const String dir = ExtractFilePath(Mask);
  const TFd d = OpenDirectory(dir);
  ScanStep(d.Get(), dir, scan);
  return scan.Counter;
}

String DetectAt(int dirFd, const String& dir, const String& pattern) {
  for (const TSearchRec& rec : FindFilesAt(dirFd, pattern, faArchive | faReadOnly)) {
    if ((rec.Attr & faArchive) != 0) return dir + rec.Name;
  }
  for (const TSearchRec& rec : FindFilesAt(dirFd, u"*", faDirectory)) {
    if (rec.Attr != faDirectory) continue;
    const TFd sub = OpenSubdirectory(dirFd, rec.Name);
    if (!sub.Valid()) continue;
    const String found = DetectAt(sub.Get(), dir + rec.Name + PathDelim, pattern);
    if (!found.empty()) return found;
  }
  return String();
}

}  // namespace

void ScanFilesToStrList(const String& Mask, bool Recursive, TStringList* FileList,
                        const TScanFilesFeedback& FeedBack) {
  if (FileList == nullptr) return;
  Scan(Mask, Recursive, FileList, FeedBack);
}

int32_t CountFiles(const String& Mask, bool Recursive, const TScanFilesFeedback& FeedBack) {
  return Scan(Mask, Recursive, nullptr, FeedBack);
}

String FileDetect(const String& FName) {
  const String dir = ExtractFilePath(FName);
  const TFd d = OpenDirectory(dir);
  return d.Valid() ? DetectAt(d.Get(), dir, ExtractFileName(FName)) : String();
}

}  // namespace qiv
