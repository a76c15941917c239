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
#include "qiv/platform/types.h"

namespace qiv {

class TTextFile {
 public:
  TTextFile() = default;
  explicit TTextFile(const String& fileName) { Assign(fileName); }
  TTextFile(const TTextFile&) = delete;
  TTextFile& operator=(const TTextFile&) = delete;
  ~TTextFile();

  void Assign(const String& fileName);
  const String& FileName() const { return FName; }
  // Open for reading; raises EInOutError (code 2) when the file is missing.
  void Reset();
  // Create or truncate for writing.
  void Rewrite();
  // Open for writing at the end (created when missing).
  void Append();
  // Closes the file if open; never raises.
  void Close();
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

  void Write(const String& s);
  void WriteBytes(const std::string& bytes);
  void Write(Char c);
  void Write(int64_t v, int32_t width = 0);
  // A real right-aligned in width with `decimals` fixed decimals; decimals < 0
  // writes scientific notation like the runtime's Write(x:width).
  void Write(double v, int32_t width, int32_t decimals);
  void WriteLn();
  void WriteLn(const String& s);
  void WriteLn(int64_t v, int32_t width = 0);
  void WriteLn(double v, int32_t width, int32_t decimals);

 private:
  void Open(const char* mode, bool forReading);
  void RequireOpen(bool forWriting);
  [[noreturn]] void Fail(int32_t code, const char* what);
  int Peek();

  String FName;
  std::FILE* FFile = nullptr;
  bool FReading = false;
};

}  // namespace qiv
