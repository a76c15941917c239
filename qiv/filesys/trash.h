// qiv/filesys/trash.h
//
// Moving files to the desktop's trash (the freedesktop.org trash layout), so
// that file managers and "gio trash --list" show them and can restore them.
// A file goes to the user's trash ($XDG_DATA_HOME/Trash, by default
// ~/.local/share/Trash) when it lies on the same file system, otherwise to the
// trash directory at the top of its own mount ($topdir/.Trash/$uid when the
// administrator prepared one, else $topdir/.Trash-$uid). Each trashed file
// gets a "<name>.trashinfo" record with its original path and the deletion
// time.
//
// The file's directory is resolved first (links and ".." included), so that
// a file reached through a link to another mount goes to that mount's trash
// and its record names where it really was; the file itself, when it is a
// link, is trashed as the link. An entry name too long to take the
// ".trashinfo" ending (or a ".N" number for a name already in the trash) is
// shortened at the end of its stem, keeping its extension; the record keeps
// the full original path, so restoring gives the original name back.
#pragma once

#include <cstdint>

#include "qiv/platform/file_names.h"
#include "qiv/platform/types.h"

namespace qiv {

// Moves the files matching the mask ("/data/*.bak") to the trash; entries
// whose names begin with '.' and directories are left. Returns the number of
// files moved.
int32_t MoveToRecycleBin(const String& Mask);

// Moves one file, link or directory (with everything in it) to the trash;
// false when it does not exist, when the name names no entry ("", ".",
// ".."), or when no trash directory on its file system can take it.
bool MoveFileToTrash(const String& FileName);

// std::filesystem::path forms of the routines above that take file names:
// the name goes through PathToString, so every byte reaches the disk as given.
template <FileSystemPath P>
bool MoveFileToTrash(const P& FileName) {
  return MoveFileToTrash(PathToString(FileName));
}

}  // namespace qiv
