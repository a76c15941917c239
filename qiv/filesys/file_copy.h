// qiv/filesys/file_copy.h
//
// Copying one file in 8192-byte blocks with progress reports, copying whole
// directory trees, and the process-wide abort switch that stops both. Only one
// tree copy may run at a time in the process: it keeps its progress in module
// state that the unit's shut-down releases.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/object.h"
#include "qiv/platform/types.h"

namespace qiv {

// Progress of a file copy: bytes copied so far and the size of the file.
using TFileCopyFeedBack = std::function<void(int32_t BytesCopied, int32_t SizeOfFile)>;
// Progress of a tree copy: the file copy's numbers, the destination name of
// the current file and the number of files started so far.
using TTreeCopyFeedBack =
    std::function<void(int32_t BytesCopied, int32_t SizeOfCurrentFile,
                       const String& NameOfCurrentFile, int32_t NrOfFilesCopiedSoFar)>;
// Report hooks for applications; nothing in the library calls them.
using TNumericFeedback = std::function<void(TObject* Sender, double num)>;
using TStringFeedback = std::function<void(TObject* Sender, const String& msg)>;

// Asks the running file or tree copy to stop after the block or entry in
// progress. Safe to call from a feedback routine or another thread; a request
// made while nothing is copying is dropped by the next copy's start.
void AbortAnyFileCopying();

// Copies SourceName to DestName (into it under the source's name when DestName
// is a directory) and reports (0, size) before opening, (bytes before the
// block, size) after every read and (bytes copied, size) at the end, also
// after a failure. Returns 0 when copied or aborted, -1 when the source cannot
// be opened, -2 when the destination cannot be created (or is the source
// itself), -3 on a failed write, -4 on a failed read. The destination is never
// written through a symbolic link and never opened when it is a pipe or
// device: such an entry is replaced by the copy. It is created without access
// for group and others; a complete copy then gets the source's permissions
// limited by the umask (with CopyAttribs: the source's permissions made
// writable for the owner, set-id bits only for the source's owner) and its
// modification time, so an aborted or failed one never looks like an
// up-to-date copy. Holes of a sparse source stay holes. A source that is
// missing, unreadable or not a regular file raises EInOutError before
// anything is reported.
int32_t FileCopyFeedBk(const String& SourceName, const String& DestName, bool CopyAttribs,
                       const TFileCopyFeedBack& FeedBack);

// Copies every file below SourceDir to the same relative place below DestDir,
// creating directories (empty ones too) as it goes, depth first in name order.
// FeedBack sees every report of each file copy and one more with the final
// numbers after each file. The tree is walked through directory descriptors:
// links are recreated as links and never followed, on either side, and any
// depth is copied. Special files (pipes, sockets, devices) are left out, and
// a file whose destination cannot be created is skipped. Directories get
// their source's permissions as files do (with CopyAttribs also their times).
// Nothing happens when both name the same directory or DestDir lies inside
// SourceDir; "" names the working directory. EInOutError naming the path ends
// the copy when the source directory or a subdirectory cannot be read, when a
// source file cannot be opened or read, when a write fails, and when a
// destination directory cannot be made (a file of its name is not replaced);
// a missing SourceDir raises it before anything is created.
void CopyFileTree(const String& SourceDir, const String& DestDir, bool CopyAttribs,
                  const TTreeCopyFeedBack& FeedBack);

namespace detail {
// A file of a tree copy that did not arrive: its destination name, the
// copy's status (-2 for a link that could not be made) and errno.
struct TTreeCopyFailure {
  String Name;
  int32_t Status = 0;
  int32_t ErrorCode = 0;
};
// What a tree copy left out, for callers that must tell the user.
struct TTreeCopyOutcome {
  std::vector<TTreeCopyFailure> Failed;  // skipped files, in copy order
  std::vector<String> Special;           // source names of pipes, sockets, devices left out
  String StoppedAt;                      // the name an EInOutError was raised for
  int32_t StopError = 0;                 // and its errno
};
// CopyFileTree that also fills Outcome (cleared first).
void CopyFileTreeWithOutcome(const String& SourceDir, const String& DestDir, bool CopyAttribs,
                             const TTreeCopyFeedBack& FeedBack, TTreeCopyOutcome& Outcome);
// True when DestDir is SourceDir or lies below it once links and ".." are
// resolved: the case that CopyFileTree refuses.
bool DestinationInsideSource(const String& SourceDir, const String& DestDir);
// Drops the tree copy's module state; called by the unit's shut-down.
void ReleaseTreeCopyState();
}  // namespace detail

// std::filesystem::path forms of the routines above that take file names:
// the name goes through PathToString, so every byte reaches the disk as given.
template <FileSystemPath P>
int32_t FileCopyFeedBk(const P& SourceName, const P& DestName, bool CopyAttribs,
                       const TFileCopyFeedBack& FeedBack) {
  return FileCopyFeedBk(PathToString(SourceName), PathToString(DestName), CopyAttribs, FeedBack);
}

template <FileSystemPath P>
void CopyFileTree(const P& SourceDir, const P& DestDir, bool CopyAttribs,
                  const TTreeCopyFeedBack& FeedBack) {
  CopyFileTree(PathToString(SourceDir), PathToString(DestDir), CopyAttribs, FeedBack);
}

}  // namespace qiv
