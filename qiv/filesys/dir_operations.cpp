// Tree removal, deletion by mask and file-name case changes.

#include "qiv/filesys/dir_operations.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "qiv/filesys/path_names.h"
#include "qiv/platform/dir_fd.h"
#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/file_utils.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

// Splits a directory name into its parent (as opened by the caller's path)
// and the last component; "" and "." parents name the working directory.
void SplitLast(const String& dirName, String& parent, String& last) {
  String n = dirName;
  while (n.size() > 1 && n.back() == PathDelim) n.pop_back();
  parent = ExtractFilePath(n);
  last = ExtractFileName(n);
}

// Empties the open directory dirFd (named dir, with its separator) and
// returns "" or the first name that could not be removed.
String EmptyDirectory(int dirFd, const String& dir) {
  for (const TSearchRec& rec : FindFilesAt(dirFd, u"*", faAnyFile)) {
    if ((rec.Attr & faDirectory) == 0) {
      if (!detail::DeleteUnlessReadOnly(dirFd, rec)) return dir + rec.Name;
      continue;
    }
    const String sub = dir + rec.Name + PathDelim;
    const TFd subFd = OpenSubdirectory(dirFd, rec.Name);
    if (!subFd.Valid()) return sub;
    const String failed = EmptyDirectory(subFd.Get(), sub);
    if (!failed.empty()) return failed;
    if (::unlinkat(dirFd, StringToFileName(rec.Name).c_str(), AT_REMOVEDIR) != 0) return sub;
  }
  return String();
}

}  // namespace

namespace detail {

bool DeleteUnlessReadOnly(int dirFd, const TSearchRec& rec) {
  // Read-only files are protected from deletion, as on the systems where the
  // attribute forbids it; links carry no permissions of their own.
  if ((rec.Attr & faReadOnly) != 0 && (rec.Attr & faSymLink) == 0) return false;
  if ((rec.Attr & faDirectory) != 0) return false;
  return ::unlinkat(dirFd, StringToFileName(rec.Name).c_str(), 0) == 0;
}

std::vector<TSearchRec> PlainFilesAt(int dirFd, const String& pattern) {
  std::vector<TSearchRec> found;
  for (TSearchRec& rec : FindFilesAt(dirFd, pattern, faAnyFile)) {
    if (rec.Name[0] != u'.' && (rec.Attr & faDirectory) == 0) found.push_back(std::move(rec));
  }
  return found;
}

std::vector<TSearchRec> PlainFilesForMask(const String& Mask) {
  const String full = ExpandFileName(Mask);
  if (full.empty()) return {};
  const TFd dir = OpenDirectory(ExtractFilePath(full));
  if (!dir.Valid()) return {};
  return PlainFilesAt(dir.Get(), ExtractFileName(full));
}

}  // namespace detail

String DelDirTree(const String& DirName) {
  if (DirName.empty()) return String();
  const String dir = detail::WithTrailingDelim(DirName);
  // The tree is opened from its parent without following a link: a link to
  // a directory is not the tree itself, and descending into it would delete
  // files elsewhere.
  String parentName, last;
  SplitLast(DirName, parentName, last);
  const TFd parent = OpenDirectory(parentName);
  if (!parent.Valid() || last.empty()) return dir;
  const TFd tree = OpenSubdirectory(parent.Get(), last);
  if (!tree.Valid()) return dir;
  const String failed = EmptyDirectory(tree.Get(), dir);
  if (!failed.empty()) return failed;
  if (::unlinkat(parent.Get(), StringToFileName(last).c_str(), AT_REMOVEDIR) != 0) return dir;
  return String();
}

int32_t DeleteFiles(const String& Mask) {
  // The directory is opened once, by the expanded name that is listed, and
  // the files are deleted in that same directory: re-resolving the name as
  // given could reach another one ("work/link/../" is not "work/").
  const String full = ExpandFileName(Mask);
  if (full.empty()) return 0;
  const TFd dir = OpenDirectory(ExtractFilePath(full));
  if (!dir.Valid()) return 0;
  int32_t count = 0;
  for (const TSearchRec& rec : detail::PlainFilesAt(dir.Get(), ExtractFileName(full))) {
    if (detail::DeleteUnlessReadOnly(dir.Get(), rec)) ++count;
  }
  return count;
}

namespace {

void SetCaseAt(int dirFd, const String& dir, const String& pattern, bool toUpper) {
  for (const TSearchRec& rec : FindFilesAt(dirFd, pattern, faAnyFile)) {
    const String newName = toUpper ? UpperCase(rec.Name) : LowerCase(rec.Name);
    if (newName != rec.Name && !RenameAtNoReplace(dirFd, rec.Name, newName)) {
      const int err = errno;
      throw EInOutError(u"Cannot rename \"" + dir + rec.Name + u"\" to \"" + newName + u"\"",
                        err != 0 ? err : EEXIST);
    }
    if (rec.Attr != faDirectory) continue;
    // Opened without following a link: the entry was a directory when it was
    // listed, and anything swapped in for it since is not descended into.
    const TFd sub = OpenSubdirectory(dirFd, newName);
    if (sub.Valid()) SetCaseAt(sub.Get(), dir + newName + PathDelim, pattern, toUpper);
  }
}

}  // namespace

void SetAllFilenameCase(const String& Mask, bool ToUpper) {
  // The directory part keeps its spelling: on a case-sensitive file system it
  // names a different directory in any other case.
  const String dir = ExtractFilePath(Mask);
  const TFd d = OpenDirectory(dir);
  if (d.Valid()) SetCaseAt(d.Get(), dir, ExtractFileName(Mask), ToUpper);
}

}  // namespace qiv
