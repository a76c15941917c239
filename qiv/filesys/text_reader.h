// qiv/filesys/text_reader.h
//
// Buffered reading of a file's 8-bit text through its descriptor, for the
// routines that look into files by name. A named file is opened without
// blocking and only when it is a regular file: a FIFO would wait for a writer
// forever, and a device or socket may deliver endless data or act on being
// opened. Lines end in LF, CR LF or CR, as the runtime's text files read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/types.h"

namespace qiv::detail {

// Raises EInOutError for fileName in the runtime's form: "what: \"name\"".
[[noreturn]] void FailTextFile(const String& fileName, int32_t code, const String& what);

// Raises EInOutError for a failed system call with error number err: code 2
// "File not found" for ENOENT, else the error number with its reason.
[[noreturn]] void FailTextFileErrno(const String& fileName, int err);

// Raises EInOutError unless fileName names a regular file (links followed):
// code 102 "File not assigned" for an empty name, EISDIR "Is a directory"
// for a directory, EINVAL "Not a regular file" for a FIFO, socket or device,
// and the system's error otherwise. Opens nothing.
void RequireRegularFile(const String& fileName);
// The same for a file type (st_mode) the caller already has.
void RequireRegularMode(const String& fileName, uint32_t mode);

class TTextReader {
 public:
  // Opens a regular file for reading, without blocking; raises EInOutError as
  // RequireRegularFile does, and when the file cannot be opened.
  explicit TTextReader(const String& fileName);
  // Reads from a descriptor the caller keeps open (standard input, say);
  // name is used in messages only.
  TTextReader(int fd, const String& name);
  TTextReader(const TTextReader&) = delete;
  TTextReader& operator=(const TTextReader&) = delete;
  ~TTextReader();

  const String& FileName() const { return FName; }
  // True when no byte is left. A read error raises EInOutError (code 100).
  bool Eof();
  // One byte; false at the end.
  bool ReadByte(uint8_t& b);
  // The next line as bytes, without its line end, which is consumed. When
  // the line is longer than maxBytes, false with the first maxBytes in line
  // and the rest of the line left unread. "" at the end of the file.
  bool ReadLine(std::string& line, std::size_t maxBytes = SIZE_MAX);
  // The next line as text of the 8-bit code page.
  String ReadLn();
  // An integer as the runtime reads one: blanks, tabs and line ends before
  // it are skipped, the number runs to the next blank or line end and must
  // be a whole valid integer; then the rest of its line is skipped. False
  // when no integer stands there or more than maxBytes would have to be read.
  bool ReadIntegerLine(int32_t& value, std::size_t maxBytes = SIZE_MAX);

 private:
  bool Fill();
  int Peek();

  String FName;
  int FFd = -1;
  bool FOwned = false;
  std::string FBuffer;
  std::size_t FPos = 0;
  std::size_t FEnd = 0;
  bool FAtEnd = false;
};

}  // namespace qiv::detail
