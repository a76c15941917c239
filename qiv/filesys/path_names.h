// qiv/filesys/path_names.h
//
// Path and file-name functions. The pure string functions follow the drive-
// letter rules (a drive is a letter and ':'; both '\' and '/' separate
// directories), so names written on any system split the same way. The probes
// at the end look at the real file system and take native (POSIX) paths.
#pragma once

#include <cstdint>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/types.h"

namespace qiv {

// The name without its extension: everything from the first '.' of the
// file-name part on is removed ("C:\d\run.2024.csv" gives "C:\d\run"); dots in
// directory names are kept.
String StripExtension(const String& FName);

// The file-name part: everything after the last '\', '/' or ':'.
String StripPath(const String& FName);

// The parent directory with its trailing separator: "C:\a\b\" and "C:\a\b"
// both give "C:\a\"; a name without a parent ("C:\", "name") gives "".
String ParentDir(const String& Path);

// True for a drive root such as "c:\" (surrounding blanks ignored) and for the
// POSIX root "/"; "C:" and "C:\x" are not roots.
bool IsRootDir(const String& Path);

// The drive number of a "X:" prefix (A = 0 ... Z = 25, 0 for a character that
// is not a letter); -1 when the second character is not ':'.
int32_t ExtractDrive(const String& Path);

// Shortens a path for display by replacing whole directory names with "..",
// from the left, while the text is at least MaxLength long. The file name is
// never shortened, so the result may stay longer than MaxLength. A text
// without '\' or '/' is returned unchanged.
String AbridgeFilePath(const String& FName, int32_t MaxLength);

// The path with each component spelled as it is stored on disk, found without
// regard to letter case ("/TMP/MyDir/FILE.TXT" gives "/tmp/mydir/File.txt").
// Relative names are made absolute first. When a component does not exist the
// result is the unresolved tail from that component on (it then does not
// begin with '/', which tells the caller that the look-up failed).
String DOSToWinPath(const String& Path);

// A loose test for 8.3 form: printable ASCII without the characters
// " * + , / ; < = > ? [ ] |, and no '\'- or '.'-delimited segment longer than
// 9 characters (separator included). The empty text passes.
bool IsDOS83Path(const String& Path);

// Inserts Ins before the first '.' of the file-name part of FName, or appends
// it when that part has no dot: ("_old", "C:\d\a.b.txt") gives "C:\d\a_old.b.txt".
String InsertBeforeFileExt(const String& Ins, const String& FName);

// FName with DefExt appended (a '.' is put in between unless DefExt starts with
// one) when FName has no extension; any extension, even a bare trailing '.',
// or an empty DefExt leaves FName as it is.
String EnsureDefaultFileExt(const String& FName, const String& DefExt);

// True when DirName names an existing directory (symbolic links followed);
// false for "" and for plain files.
bool DirExists(const String& DirName);

// True unless the directory holds an entry (hidden ones included); a
// directory that does not exist counts as empty.
bool DirEmpty(const String& DirName);

// Probes whether files can be created in the directory: true when the probe
// file "$%$LO%$.$$$" cannot be created there (also for a missing directory).
// Raises EInOutError when the probe file was created but cannot be removed.
bool DirIsReadOnly(const String& DirName);

// The size of the file (the low 32 bits) or -1 when it does not exist. The name
// may hold the wildcards '*' and '?'; the first match in name order counts.
int32_t GetFileSize(const String& FName);

namespace detail {
// dir with the native separator appended unless it is empty or ends with one.
String WithTrailingDelim(const String& dir);
// The write probe behind DirIsReadOnly and DiskIsReadOnly: true when a file
// can be created (and removed again) in dir. A probe file that cannot be
// removed raises EInOutError when raiseOnCleanup, else counts as not writable.
bool ProbeWritable(const String& dir, bool raiseOnCleanup);
}  // namespace detail

// std::filesystem::path forms of the routines above that take file names:
// the name goes through PathToString, so every byte reaches the disk as given.
template <FileSystemPath P>
bool DirExists(const P& DirName) {
  return DirExists(PathToString(DirName));
}

template <FileSystemPath P>
bool DirEmpty(const P& DirName) {
  return DirEmpty(PathToString(DirName));
}

template <FileSystemPath P>
bool DirIsReadOnly(const P& DirName) {
  return DirIsReadOnly(PathToString(DirName));
}

template <FileSystemPath P>
int32_t GetFileSize(const P& fileName) {
  return GetFileSize(PathToString(fileName));
}

template <FileSystemPath P>
bool ProbeWritable(const P& dir, bool raiseOnCleanup) {
  return ProbeWritable(PathToString(dir), raiseOnCleanup);
}

}  // namespace qiv
