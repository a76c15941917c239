// qiv/platform/streams.h
//
// Byte streams with a current position: the abstract TStream and the memory,
// file and string streams, plus adapters that let callers hand in standard
// iostreams. Read/Write transfer what they can and return the count;
// ReadBuffer/WriteBuffer raise EReadError/EWriteError on a short transfer.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string>
#include <vector>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/object.h"
#include "qiv/platform/types.h"

namespace qiv {

// Where Seek counts its offset from: the start, the position, the end.
enum class TSeekOrigin : uint8_t { soBeginning, soCurrent, soEnd };

// A sequence of bytes with a position, read and written in place. The
// library's stream routines take any TStream.
class TStream : public TObject {
 public:
  String ClassName() const override { return u"TStream"; }
  // Reads up to count bytes into buffer; returns how many were read (0 at the
  // end). A negative count reads nothing.
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  // Writes up to count bytes; returns how many were written.
  virtual int64_t Write(const void* buffer, int64_t count) = 0;
  // Moves the position; returns the new position. Positions before 0 are
  // taken as 0; memory streams allow positions past the end.
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
  // The number of bytes; the base seeks to the end and back.
  virtual int64_t Size();
  // Truncates or extends the stream (extension fills with zero bytes).
  virtual void SetSize(int64_t newSize) = 0;

  // The position in bytes from the start; SetPosition seeks there.
  int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(int64_t pos) { Seek(pos, TSeekOrigin::soBeginning); }
  // Move exactly count bytes, in several transfers where the stream hands out
  // pieces; raise EReadError "Stream read error" / EWriteError "Stream write
  // error" when a transfer moves nothing before all count bytes have moved.
  void ReadBuffer(void* buffer, int64_t count);
  // Writes exactly count bytes, as ReadBuffer reads them.
  void WriteBuffer(const void* buffer, int64_t count);
  // Copies count bytes from source (count 0: all of source from its start);
  // returns the number copied.
  int64_t CopyFrom(TStream& source, int64_t count);
};

// A stream over bytes in memory that grows as it is written.
class TMemoryStream : public TStream {
 public:
  String ClassName() const override { return u"TMemoryStream"; }
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override { return static_cast<int64_t>(FData.size()); }
  void SetSize(int64_t newSize) override;
  // Drops every byte; the position goes back to 0.
  void Clear();
  // The stream's bytes.
  const uint8_t* Memory() const { return FData.data(); }
  uint8_t* Memory() { return FData.data(); }
  // The stream's bytes as a vector.
  const std::vector<uint8_t>& Bytes() const { return FData; }
  // Replaces the bytes with the whole of source (read from its start) and
  // moves to position 0. Errors of source propagate.
  void LoadFromStream(TStream& source);
  // Replaces the bytes with a file's; raises EFOpenError when it cannot be
  // opened.
  void LoadFromFile(const String& fileName);
  template <FileSystemPath P>
  void LoadFromFile(const P& fileName) {
    LoadFromFile(PathToString(fileName));
  }
  // Writes every byte to dest at its position (WriteBuffer's errors).
  void SaveToStream(TStream& dest);
  // Writes every byte to a new file; raises EFOpenError when it cannot be
  // created.
  void SaveToFile(const String& fileName);
  template <FileSystemPath P>
  void SaveToFile(const P& fileName) {
    SaveToFile(PathToString(fileName));
  }

 private:
  std::vector<uint8_t> FData;
  int64_t FPosition = 0;
};

// File open modes; share flags are accepted and ignored (POSIX has no share
// locks of that kind).
inline constexpr uint16_t fmCreate = 0xFF00;
inline constexpr uint16_t fmOpenRead = 0x0000;
inline constexpr uint16_t fmOpenWrite = 0x0001;
inline constexpr uint16_t fmOpenReadWrite = 0x0002;
inline constexpr uint16_t fmShareCompat = 0x0000;
inline constexpr uint16_t fmShareExclusive = 0x0010;
inline constexpr uint16_t fmShareDenyWrite = 0x0020;
inline constexpr uint16_t fmShareDenyRead = 0x0030;
inline constexpr uint16_t fmShareDenyNone = 0x0040;

// A stream over an open file.
class TFileStream : public TStream {
 public:
  // Opens or creates the file; raises EFOpenError "Cannot open file
  // \"<name>\". <reason>" (or "Cannot create file ...") on failure.
  TFileStream(const String& fileName, uint16_t mode);
  template <FileSystemPath P>
  TFileStream(const P& fileName, uint16_t mode) : TFileStream(PathToString(fileName), mode) {}
  // Read raises EReadError "Stream read error: <reason>: \"<name>\"" when the
  // device fails (rather than reporting the end of the file).
  ~TFileStream() override;
  String ClassName() const override { return u"TFileStream"; }
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  void SetSize(int64_t newSize) override;
  // The name the stream was opened with.
  const String& FileName() const { return FFileName; }

 private:
  String FFileName;
  int FHandle = -1;
};

// A memory stream over 8-bit text (one byte per character).
class TStringStream : public TStream {
 public:
  // A stream over the given bytes, at position 0.
  explicit TStringStream(std::string bytes = {});
  // Converts the text to bytes with the plain byte = code rule.
  explicit TStringStream(const String& text);
  String ClassName() const override { return u"TStringStream"; }
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override { return static_cast<int64_t>(FData.size()); }
  void SetSize(int64_t newSize) override;
  // The whole content as bytes, or as text with byte = code.
  const std::string& DataString() const { return FData; }
  // The content as text, each byte the character of the same code.
  String DataText() const;
  // Writes the bytes at the position, as Write does.
  void WriteString(const std::string& bytes);

 private:
  std::string FData;
  int64_t FPosition = 0;
};

// Reads from a std::istream (seekable when the istream is). Size() is the
// istream's length when it can seek, else -1. Writing is not possible
// (returns 0).
class TStdIStreamAdapter : public TStream {
 public:
  // Reads from in, which must outlive the adapter.
  explicit TStdIStreamAdapter(std::istream& in);
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override;
  void SetSize(int64_t newSize) override;

 private:
  std::istream& FIn;
};

// Writes to a std::ostream; reading is not possible (returns 0).
class TStdOStreamAdapter : public TStream {
 public:
  // Writes to out, which must outlive the adapter.
  explicit TStdOStreamAdapter(std::ostream& out);
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override;
  void SetSize(int64_t newSize) override;

 private:
  std::ostream& FOut;
};

}  // namespace qiv
