// qiv/platform/text_file.h
//
// The runtime's 8-bit text file: Assign a name, open it with Reset (read),
// Rewrite (create) or Append, then read or write lines. Reading accepts LF,
// CR LF and CR as line ends; writing ends lines with sLineBreak. Characters
// are converted with the 8-bit code page. Every failure raises EInOutError
// whose message names the file.
#pragma once

#include <cstdio>
#include <string>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/types.h"

namespace qiv {

// A text file of the runtime's kind; closed when destroyed.
class TTextFile {
 public:
  TTextFile() = default;
  // A text file assigned to fileName, not yet open.
  explicit TTextFile(const String& fileName) { Assign(fileName); }
  template <FileSystemPath P>
  explicit TTextFile(const P& fileName) {
    Assign(PathToString(fileName));
  }
  TTextFile(const TTextFile&) = delete;
  TTextFile& operator=(const TTextFile&) = delete;
  ~TTextFile();

  // Names the file for the next Reset, Rewrite or Append (closing it first
  // when open).
  void Assign(const String& fileName);
  template <FileSystemPath P>
  void Assign(const P& fileName) {
    Assign(PathToString(fileName));
  }
  // The assigned name.
  const String& FileName() const { return FName; }
  // Open for reading; raises EInOutError (code 2) when the file is missing.
  void Reset();
  // Reset for a regular file only: the file is opened without blocking and
  // its type checked on the open descriptor, so a FIFO, socket or device
  // raises EInOutError "Not a regular file" (EINVAL) and a directory "Is a
  // directory" (EISDIR) instead of waiting for a writer or reading forever.
  void ResetRegular();
  // Create or truncate for writing.
  void Rewrite();
  // Open for writing at the end (created when missing).
  void Append();
  // Closes the file if open; never raises.
  void Close();
  // Whether the file is open.
  bool IsOpen() const { return FFile != nullptr; }

  // True when no character is left to read (also when not open for reading).
  bool Eof();
  // True at a line end or at the end of the file.
  bool Eoln();
  // Reads up to the next line end and consumes it; "" at the end of the file.
  String ReadLn();
  // Reads the rest of the line as bytes of the code page.
  std::string ReadLnBytes();
  // Reads an integer (skipping blanks and line ends before it) and then skips
  // the rest of the line; raises EInOutError (code 106) when no number stands
  // there.
  void ReadLn(int32_t& value);
  // Reads one character (line-end characters included); at the end of the
  // file gives #26 (Ctrl-Z) like the runtime.
  void Read(Char& c);
  // Reads one raw byte; false at the end.
  bool ReadByte(uint8_t& b);

  // Writes the text, converted to the 8-bit code page.
  void Write(const String& s);
  // Writes the bytes as they are.
  void WriteBytes(const std::string& bytes);
  // Writes one character, converted to the 8-bit code page.
  void Write(Char c);
  // An integer right-aligned in width (no padding when it is wider).
  void Write(int64_t v, int32_t width = 0);
  void Write(int32_t v, int32_t width = 0) { Write(int64_t{v}, width); }
  // A plain char would silently pick the integer overload; write a Char or a
  // String instead.
  void Write(char) = delete;
  // A real right-aligned in width with `decimals` fixed decimals; decimals < 0
  // writes scientific notation like the runtime's Write(x:width), e.g.
  // " 1.5E+0002" for width 10. Independent of the process locale.
  void Write(double v, int32_t width = 0, int32_t decimals = -1);
  // As the matching Write, then a line end (sLineBreak); WriteLn() writes
  // the line end alone.
  void WriteLn();
  void WriteLn(const String& s);
  void WriteLn(Char c);
  void WriteLn(char) = delete;
  void WriteLn(int64_t v, int32_t width = 0);
  void WriteLn(int32_t v, int32_t width = 0) { WriteLn(int64_t{v}, width); }
  void WriteLn(double v, int32_t width = 0, int32_t decimals = -1);
  // Hands buffered output to the system; raises EInOutError (code 101) when
  // that fails. Close() does this too but cannot report a failure.
  void Flush();

 private:
  void Open(const char* mode, bool forReading);
  void RequireOpen(bool forWriting);
  [[noreturn]] void Fail(int32_t code, const char* what);
  [[noreturn]] void FailErrno(int err);
  int Get();
  int Peek();
  void Put(const char* bytes, std::size_t n);
  void PutBlanks(int64_t n);

  String FName;
  std::FILE* FFile = nullptr;
  bool FReading = false;
};

}  // namespace qiv
