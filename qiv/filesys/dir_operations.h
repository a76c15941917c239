// qiv/filesys/dir_operations.h
//
// Removing directory trees and files by mask, and changing the letter case of
// file names. They walk directories through open descriptors and never follow
// a symbolic link below the name they were given: a link is removed or
// renamed as the link itself, and names that are not UTF-8 are kept as they
// are on disk.
#pragma once

#include <cstdint>
#include <vector>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/file_utils.h"
#include "qiv/platform/types.h"

namespace qiv {

// Removes the directory and everything in it. Returns "" on success, else the
// first name that could not be removed (a directory with its trailing
// separator); everything removed before stays removed. Read-only files (no
// write permission for the owner) are not deleted and stop the removal. A
// missing directory, or a symbolic link given as DirName, is reported as
// DirName with a separator. "" gives "" and does nothing.
String DelDirTree(const String& DirName);

// Deletes the files matching the mask ("/data/*.tmp"); entries whose names
// begin with '.', directories and read-only files are left. The directory is
// the mask's directory part made absolute (".." taken by name), and files are
// deleted in the directory that was listed. Returns the number deleted.
int32_t DeleteFiles(const String& Mask);

// Renames the entries matching the mask to upper-case (ToUpper) or lower-case
// names (ASCII letters only), and does the same in every matching
// subdirectory that is a plain directory (not hidden, not read-only, not a
// link). An entry already spelled that way is left alone. Raises EInOutError
// at the first rename that fails (for example because the new name is taken);
// the entries renamed before keep their new names.
void SetAllFilenameCase(const String& Mask, bool ToUpper);

namespace detail {
// Deletes the entry rec of the open directory dirFd, unless it is a directory
// or a regular file without write permission for its owner; true when it
// was removed.
bool DeleteUnlessReadOnly(int dirFd, const TSearchRec& rec);
// The entries that deletion and trashing by mask act on: those matching the
// pattern in the open directory dirFd, leaving out names that begin with '.'
// and directories.
std::vector<TSearchRec> PlainFilesAt(int dirFd, const String& pattern);
// The same for a mask: its file-name part in its directory (made absolute).
std::vector<TSearchRec> PlainFilesForMask(const String& Mask);
}  // namespace detail

// std::filesystem::path forms of the routines above that take file names:
// the name goes through PathToString, so every byte reaches the disk as given.
template <FileSystemPath P>
String DelDirTree(const P& DirName) {
  return DelDirTree(PathToString(DirName));
}

template <FileSystemPath P>
bool DeleteUnlessReadOnly(const P& fileName, int32_t attr) {
  return DeleteUnlessReadOnly(PathToString(fileName), attr);
}

}  // namespace qiv
