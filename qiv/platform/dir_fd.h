// qiv/platform/dir_fd.h
//
// Walking directory trees through open directory descriptors. A tree routine
// opens the directory it was given once and reaches everything below it
// relative to that descriptor, never following a symbolic link, so a link
// swapped in between listing and acting cannot lead it out of the tree, and
// depth is not limited by the length of a path.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qiv/platform/file_utils.h"
#include "qiv/platform/types.h"

namespace qiv {

// Owns a file descriptor and closes it once.
class TFd {
 public:
  // Takes over fd (-1: none).
  explicit TFd(int fd = -1) : FFd(fd) {}
  // Moving hands the descriptor over; the source is left without one.
  TFd(TFd&& other) noexcept : FFd(other.FFd) { other.FFd = -1; }
  // Closes the descriptor held and takes over other's.
  TFd& operator=(TFd&& other) noexcept;
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  ~TFd() { Close(); }
  // Closes the descriptor held and takes over fd.
  void Reset(int fd);
  // The descriptor (-1 for none).
  int Get() const { return FFd; }
  // Whether a descriptor is held.
  bool Valid() const { return FFd >= 0; }
  // Hands the descriptor over to the caller, who closes it.
  int Release() {
    const int fd = FFd;
    FFd = -1;
    return fd;
  }
  // Closes the descriptor; false when the system reports a failure, which
  // for a written file can be a write that did not reach the disk.
  bool Close();

 private:
  int FFd;
};

// Opens the directory named by a caller's path, resolving links in it as
// the system does (the caller chose that name). Invalid with errno set when
// it is not a directory or cannot be read.
TFd OpenDirectory(const String& path);

// Opens the entry `name` of directory dirFd as a directory without following
// a link: a link, or anything but a directory, gives an invalid descriptor
// with errno set (ELOOP or ENOTDIR).
TFd OpenSubdirectory(int dirFd, const String& name);

// FindFiles on an open directory: the entries matching mask and attr, in
// name order, each examined without following links. When the directory
// cannot be read in full, or an entry in it cannot be examined, the entries
// that could are returned and *error (when given) is set to errno; otherwise
// *error is 0.
std::vector<TSearchRec> FindFilesAt(int dirFd, const String& mask, int32_t attr,
                                    int* error = nullptr);

// The attributes FindFiles reports for an entry of this mode and name.
int32_t AttrOfMode(unsigned mode, const std::string& nameBytes);

// The process's file-creation mask, read without changing it.
unsigned CurrentUmask();

// Renames entry oldName of dirFd to newName in the same directory, failing
// with EEXIST instead of replacing an existing entry. False with errno set.
bool RenameAtNoReplace(int dirFd, const String& oldName, const String& newName);

}  // namespace qiv
