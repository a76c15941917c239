// qiv/platform/file_utils.h
//
// Thin file-system helpers over std::filesystem and POSIX, and file-name mask
// matching by the DOS rules. None of them raises: failures give false or "".
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "qiv/platform/file_names.h"
#include "qiv/platform/types.h"

namespace qiv {

// The path separator of this platform.
inline constexpr Char PathDelim = u'/';

// Whether the name exists and is not a directory (links are followed).
bool FileExists(const String& fileName);
// Whether the name exists and is a directory (links are followed).
bool DirectoryExists(const String& dirName);
// An absolute, normalised form of the name (relative to the working directory).
String ExpandFileName(const String& fileName);
// The directory part including the final separator ("" when none).
String ExtractFilePath(const String& fileName);
// The part after the last separator.
String ExtractFileName(const String& fileName);
// The extension including its dot ("" when none).
String ExtractFileExt(const String& fileName);
// Replaces (or adds, or with "" removes) the extension.
String ChangeFileExt(const String& fileName, const String& extension);
// Size in bytes, or -1 when the file cannot be read.
int64_t FileSizeOf(const String& fileName);
// Deletes a file or link (not a directory); false when that fails.
bool DeleteFile(const String& fileName);
// Renames (moves) a file or directory; false when the target exists (a
// dangling link included: nothing is ever replaced), or on any failure.
bool RenameFile(const String& oldName, const String& newName);
// Creates one directory; false when it fails (the parent must exist).
bool CreateDir(const String& dirName);
// Creates the directory and any missing parents; true when it exists after.
bool ForceDirectories(const String& dirName);
// Removes an empty directory; false when that fails.
bool RemoveDir(const String& dirName);
// The working directory; "" when it cannot be found.
String GetCurrentDir();
// A new empty directory under the system's temporary folder.
String CreateTempDirectory(const String& prefix);

// Case-insensitive DOS mask matching: '*' any run, '?' one character, "*.*"
// and "*" match every name; a mask without a dot also matches names with an
// extension only when it ends in '*'.
bool MatchesMask(const String& name, const String& mask);

// File attributes as the directory enumeration reports them.
inline constexpr int32_t faReadOnly = 0x01;
inline constexpr int32_t faHidden = 0x02;
inline constexpr int32_t faSysFile = 0x04;
inline constexpr int32_t faDirectory = 0x10;
inline constexpr int32_t faArchive = 0x20;
inline constexpr int32_t faSymLink = 0x400;
inline constexpr int32_t faAnyFile = 0x1FF;

// One entry found by the directory enumeration.
struct TSearchRec {
  String Name;       // the name within the directory
  int64_t Size = 0;  // the size in bytes
  int32_t Attr = 0;  // the fa* attribute bits
  double Time = 0;   // last modification as seconds since the Unix epoch
};

// Lists the entries of directory `dir` whose names match `mask` and whose
// attributes fit `attr` (files always; directories, hidden entries, read-only
// ones only when asked for, as the runtime's FindFirst does). "." and ".." are
// not listed. An unreadable directory gives an empty list.
std::vector<TSearchRec> FindFiles(const String& dir, const String& mask, int32_t attr);

// std::filesystem::path forms of the routines above that take file names:
// the name goes through PathToString, so every byte reaches the disk as given.
template <FileSystemPath P>
bool FileExists(const P& fileName) {
  return FileExists(PathToString(fileName));
}

template <FileSystemPath P>
bool DirectoryExists(const P& dirName) {
  return DirectoryExists(PathToString(dirName));
}

template <FileSystemPath P>
int64_t FileSizeOf(const P& fileName) {
  return FileSizeOf(PathToString(fileName));
}

template <FileSystemPath P>
bool DeleteFile(const P& fileName) {
  return DeleteFile(PathToString(fileName));
}

template <FileSystemPath P>
bool RenameFile(const P& oldName, const P& newName) {
  return RenameFile(PathToString(oldName), PathToString(newName));
}

template <FileSystemPath P>
bool CreateDir(const P& dirName) {
  return CreateDir(PathToString(dirName));
}

template <FileSystemPath P>
bool ForceDirectories(const P& dirName) {
  return ForceDirectories(PathToString(dirName));
}

template <FileSystemPath P>
bool RemoveDir(const P& dirName) {
  return RemoveDir(PathToString(dirName));
}

template <FileSystemPath P>
std::vector<TSearchRec> FindFiles(const P& dir, const String& mask, int32_t attr) {
  return FindFiles(PathToString(dir), mask, attr);
}

}  // namespace qiv
