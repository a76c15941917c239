// Scanning, counting and finding files through directory trees.

#include "qiv/filesys/file_scan.h"

#include "qiv/platform/file_utils.h"

namespace qiv {
namespace {

// The subdirectories a scan descends into: plain and read-only directories,
// never links (the enumeration does not mark a link as a directory) and not
// hidden ones.
constexpr int32_t kDirFilter = faDirectory | faReadOnly;

void ScanStep(const String& mask, bool recursive, TStringList* list, int32_t& counter,
              const TScanFilesFeedback& feedBack) {
  const String dir = ExtractFilePath(mask);
  const String pattern = ExtractFileName(mask);
  if (feedBack) feedBack(dir, counter);
  for (const TSearchRec& rec : FindFiles(dir, pattern, faAnyFile)) {
    if ((rec.Attr & faDirectory) != 0) continue;
    if (list != nullptr) list->Add(dir + rec.Name);
    ++counter;
  }
  if (!recursive) return;
  for (const TSearchRec& rec : FindFiles(dir, u"*", kDirFilter)) {
    if ((rec.Attr & faDirectory) != 0) {
      ScanStep(dir + rec.Name + PathDelim + pattern, recursive, list, counter, feedBack);
    }
  }
}

}  // namespace

void ScanFilesToStrList(const String& Mask, bool Recursive, TStringList* FileList,
                        const TScanFilesFeedback& FeedBack) {
  if (FileList == nullptr) return;
  int32_t counter = 0;
  ScanStep(Mask, Recursive, FileList, counter, FeedBack);
}

int32_t CountFiles(const String& Mask, bool Recursive, const TScanFilesFeedback& FeedBack) {
  int32_t counter = 0;
  ScanStep(Mask, Recursive, nullptr, counter, FeedBack);
  return counter;
}

String FileDetect(const String& FName) {
  const String dir = ExtractFilePath(FName);
  const String pattern = ExtractFileName(FName);
  for (const TSearchRec& rec : FindFiles(dir, pattern, faArchive | faReadOnly)) {
    if ((rec.Attr & faArchive) != 0) return dir + rec.Name;
  }
  for (const TSearchRec& rec : FindFiles(dir, u"*", faDirectory)) {
    if (rec.Attr != faDirectory) continue;
    const String found = FileDetect(dir + rec.Name + PathDelim + pattern);
    if (!found.empty()) return found;
  }
  return String();
}

}  // namespace qiv
