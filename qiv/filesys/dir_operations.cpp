// Tree removal, deletion by mask and file-name case changes.

#include "qiv/filesys/dir_operations.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "qiv/filesys/path_names.h"
#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_utils.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

bool IsSymLink(const String& name) {
  String n = name;
  while (n.size() > 1 && n.back() == PathDelim) n.pop_back();
  struct stat st;
  return ::lstat(StringToUtf8(n).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

namespace detail {

bool DeleteUnlessReadOnly(const String& fileName, int32_t attr) {
  // Read-only files are protected from deletion, as on the systems where the
  // attribute forbids it; links carry no permissions of their own.
  if ((attr & faReadOnly) != 0 && (attr & faSymLink) == 0) return false;
  return DeleteFile(fileName);
}

std::vector<TSearchRec> PlainFilesForMask(const String& Mask) {
  const String full = ExpandFileName(Mask);
  std::vector<TSearchRec> found;
  if (full.empty()) return found;
  for (TSearchRec& rec : FindFiles(ExtractFilePath(full), ExtractFileName(full), faAnyFile)) {
    if (rec.Name[0] != u'.' && (rec.Attr & faDirectory) == 0) found.push_back(std::move(rec));
  }
  return found;
}

}  // namespace detail

String DelDirTree(const String& DirName) {
  if (DirName.empty()) return String();
  const String dir = detail::WithTrailingDelim(DirName);
  // A link to a directory is not the tree itself: descending into it would
  // delete files elsewhere.
  if (IsSymLink(dir)) return dir;
  String result;
  for (const TSearchRec& rec : FindFiles(dir, u"*", faAnyFile)) {
    if (!result.empty()) break;
    if ((rec.Attr & faDirectory) == 0) {
      if (!detail::DeleteUnlessReadOnly(dir + rec.Name, rec.Attr)) result = dir + rec.Name;
    } else {
      result = DelDirTree(dir + rec.Name + PathDelim);
    }
  }
  if (result.empty() && !RemoveDir(dir)) result = dir;
  return result;
}

int32_t DeleteFiles(const String& Mask) {
  const String dir = ExtractFilePath(Mask);
  int32_t count = 0;
  for (const TSearchRec& rec : detail::PlainFilesForMask(Mask)) {
    if (detail::DeleteUnlessReadOnly(dir + rec.Name, rec.Attr)) ++count;
  }
  return count;
}

void SetAllFilenameCase(const String& Mask, bool ToUpper) {
  // The directory part keeps its spelling: on a case-sensitive file system it
  // names a different directory in any other case.
  const String dir = ExtractFilePath(Mask);
  const String pattern = ExtractFileName(Mask);
  for (const TSearchRec& rec : FindFiles(dir, pattern, faAnyFile)) {
    errno = 0;
    const String newName = ToUpper ? UpperCase(rec.Name) : LowerCase(rec.Name);
    if (newName != rec.Name && !RenameFile(dir + rec.Name, dir + newName)) {
      const int err = errno;
      throw EInOutError(u"Cannot rename \"" + dir + rec.Name + u"\" to \"" + newName + u"\"",
                        err != 0 ? err : EEXIST);
    }
    if (rec.Attr == faDirectory) SetAllFilenameCase(dir + newName + PathDelim + pattern, ToUpper);
  }
}

}  // namespace qiv
