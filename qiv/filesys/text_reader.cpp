// Reading text files by descriptor: the regular-file check and buffered lines.

#include "qiv/filesys/text_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/text.h"

namespace qiv::detail {
namespace {

constexpr int32_t kFileNotFound = 2;
constexpr int32_t kReadError = 100;
constexpr int32_t kNotAssigned = 102;
// The number of bytes requested from read on each refill.
constexpr std::size_t kBufferSize = 64 * 1024;

bool IsBlank(int c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

// Returns only for a regular file; both failure paths throw, a directory with code EISDIR and
// anything else with EINVAL.
void RequireRegularMode(const String& fileName, uint32_t mode) {
  if (S_ISREG(mode)) return;
  if (S_ISDIR(mode)) FailTextFileErrno(fileName, EISDIR);
  FailTextFile(fileName, EINVAL, u"Not a regular file");
}

void FailTextFile(const String& fileName, int32_t code, const String& what) {
  throw EInOutError(what + u": \"" + fileName + u"\"", code);
}

void FailTextFileErrno(const String& fileName, int err) {
  // A missing file gets code 2 and its own message; any other errno becomes the code, with the
  // system's text as the message.
  if (err == ENOENT) FailTextFile(fileName, kFileNotFound, u"File not found");
  FailTextFile(fileName, err, U(std::strerror(err)));
}

void RequireRegularFile(const String& fileName) {
  if (fileName.empty()) FailTextFile(fileName, kNotAssigned, u"File not assigned");
  struct stat st;
  // stat follows symbolic links, so a link to a regular file passes.
  if (::stat(StringToFileName(fileName).c_str(), &st) != 0) FailTextFileErrno(fileName, errno);
  RequireRegularMode(fileName, st.st_mode);
}

TTextReader::TTextReader(const String& fileName) : FName(fileName), FOwned(true) {
  // The type is checked before opening, so that no device is opened at all,
  // and again on the open descriptor, in case the name changed in between.
  RequireRegularFile(fileName);
  const std::string path = StringToFileName(fileName);
  do {
    FFd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (FFd < 0 && errno == EINTR);
  if (FFd < 0) FailTextFileErrno(fileName, errno);
  struct stat st;
  try {
    if (::fstat(FFd, &st) != 0) FailTextFileErrno(fileName, errno);
    RequireRegularMode(fileName, st.st_mode);
  } catch (...) {
    ::close(FFd);
    throw;
  }
}

// FOwned is not set here; the destructor closes a descriptor only when FOwned is true.
TTextReader::TTextReader(int fd, const String& name) : FName(name), FFd(fd) {}

TTextReader::~TTextReader() {
  if (FOwned && FFd >= 0) ::close(FFd);
}

bool TTextReader::Fill() {
  if (FPos < FEnd) return true;
  // FAtEnd is set by a read of 0 bytes and keeps every later call from reading again.
  if (FAtEnd) return false;
  FBuffer.resize(kBufferSize);
  ssize_t n;
  do {
    n = ::read(FFd, FBuffer.data(), FBuffer.size());
  } while (n < 0 && errno == EINTR);
  if (n < 0) FailTextFile(FName, kReadError, U(std::strerror(errno)));
  FPos = 0;
  FEnd = static_cast<std::size_t>(n);
  FAtEnd = n == 0;
  return n > 0;
}

int TTextReader::Peek() {
  // The byte is widened through uint8_t, so 0xFF stays 255 and only the end of input gives -1.
  return Fill() ? static_cast<uint8_t>(FBuffer[FPos]) : -1;
}

bool TTextReader::Eof() {
  return !Fill();
}

bool TTextReader::ReadByte(uint8_t& b) {
  if (!Fill()) return false;
  b = static_cast<uint8_t>(FBuffer[FPos++]);
  return true;
}

bool TTextReader::ReadLine(std::string& line, std::size_t maxBytes) {
  line.clear();
  while (Fill()) {
    const char* begin = FBuffer.data() + FPos;
    const std::size_t avail = FEnd - FPos;
    std::size_t n = 0;
    while (n < avail && begin[n] != '\n' && begin[n] != '\r') ++n;
    // Over the limit, the line is cut at maxBytes and the rest stays unread: with maxBytes 5,
    // "abcdefg" yields "abcde" and false.
    if (line.size() + n > maxBytes) {
      const std::size_t take = maxBytes - line.size();
      line.append(begin, take);
      FPos += take;
      return false;
    }
    line.append(begin, n);
    FPos += n;
    if (n < avail) {
      const char end = FBuffer[FPos++];
      // A CR followed by LF ends a single line; Peek refills the buffer when the LF lies in the
      // next block.
      if (end == '\r' && Peek() == '\n') ++FPos;
      return true;
    }
  }
  // At the end of input, the last line counts even without a line end.
  return true;
}

String TTextReader::ReadLn() {
  std::string line;
  ReadLine(line);
  return AnsiToString(line);
}

bool TTextReader::ReadIntegerLine(int32_t& value, std::size_t maxBytes) {
  std::size_t used = 0;
  while (IsBlank(Peek())) {
    // Leading blanks, line ends included, count against maxBytes.
    if (++used > maxBytes) return false;
    ++FPos;
  }
  // A 32-bit integer needs far fewer characters (with blanks and a "0x"
  // prefix); a longer token is no number.
  constexpr std::size_t kMaxToken = 40;
  std::string token;
  for (int c = Peek(); c >= 0 && !IsBlank(c) && token.size() <= kMaxToken; c = Peek()) {
    token += static_cast<char>(c);
    ++FPos;
  }
  used += token.size();
  int32_t v;
  if (token.size() > kMaxToken || !TryStrToInt(AnsiToString(token), v)) return false;
  value = v;
  std::string rest;
  // used is checked first, so maxBytes - used cannot wrap around; the rest of the line is read and
  // dropped, so "  42 x" sets 42 and returns true.
  return used <= maxBytes && ReadLine(rest, maxBytes - used);
}

}  // namespace qiv::detail
