// qiv/filesys/file_scan.h
//
// Finding files by mask in a directory and, optionally, its subdirectories.
// Masks follow the DOS rules ('*', '?', no regard to letter case) and apply to
// the file-name part; the directory part is taken as written. Directories are
// walked through open descriptors: symbolic links to directories are never
// descended into, names that are not UTF-8 are listed as they are on disk,
// and trees deeper than a path can name are searched. Hidden directories
// (names beginning with '.') are not searched.
#pragma once

#include <cstdint>
#include <functional>

#include "qiv/platform/file_names.h"
#include "qiv/platform/string_list.h"
#include "qiv/platform/types.h"

namespace qiv {

// Called when the scan of a directory begins, with the number of files found
// before it.
using TScanFilesFeedback = std::function<void(const String& CurrentDir, int32_t Count)>;

// Appends the full names of the files (entries that are not directories)
// matching Mask to FileList, a directory's own files before those of its
// subdirectories; with Recursive every subdirectory is searched for the same
// file-name pattern. The list is not cleared; a null list does nothing.
void ScanFilesToStrList(const String& Mask, bool Recursive, TStringList* FileList,
                        const TScanFilesFeedback& FeedBack);

// The number of files ScanFilesToStrList would list.
int32_t CountFiles(const String& Mask, bool Recursive, const TScanFilesFeedback& FeedBack);

// The full name of the first regular file matching FName (a name or mask) in
// its directory or, depth first, in its plain subdirectories; "" when none.
String FileDetect(const String& FName);

// std::filesystem::path forms of the routines above that take file names:
// the name goes through PathToString, so every byte reaches the disk as given.
template <FileSystemPath P>
void ScanFilesToStrList(const P& Mask, bool Recursive, TStringList* FileList,
                        const TScanFilesFeedback& FeedBack) {
  ScanFilesToStrList(PathToString(Mask), Recursive, FileList, FeedBack);
}

template <FileSystemPath P>
int32_t CountFiles(const P& Mask, bool Recursive, const TScanFilesFeedback& FeedBack) {
  return CountFiles(PathToString(Mask), Recursive, FeedBack);
}

template <FileSystemPath P>
String FileDetect(const P& fileName) {
  return FileDetect(PathToString(fileName));
}

}  // namespace qiv
