// Text file helpers: classification, searching, appending, counting, words.

#include "qiv/filesys/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "qiv/platform/file_names.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

// 1-based position of needle in text, 0 when absent or when needle is empty.
int32_t Pos(const String& needle, const String& text) {
  // An empty needle counts as no match, so both searches return 0 for an empty SearchStr instead
  // of position 1.
  if (needle.empty()) return 0;
  const std::size_t p = text.find(needle);
  return p == String::npos ? 0 : static_cast<int32_t>(p + 1);
}

bool StartsWith(const std::array<uint8_t, 4>& b, std::initializer_list<uint8_t> prefix) {
  std::size_t i = 0;
  for (uint8_t v : prefix) {
    if (b[i++] != v) return false;
  }
  return true;
}

}  // namespace

TTextfileType CheckTextFileType(const String& FName) {
  detail::TTextReader reader(FName);
  return detail::TextFileTypeOf(reader);
}

namespace detail {

TTextfileType TextFileTypeOf(TTextReader& reader) {
  // The array is zero-filled, so bytes that a short file lacks compare as 0: a file holding only
  // FF FE reads as UTF-32 LE.
  std::array<uint8_t, 4> b{};
  for (uint8_t& v : b) {
    if (!reader.ReadByte(v)) break;
  }
  if (StartsWith(b, {0xEF, 0xBB, 0xBF})) return TTextfileType::tftUTF8;
  // The four-byte marks are tested before the two-byte marks they begin with; otherwise FF FE 00
  // 00 would read as UTF-16 LE.
  if (StartsWith(b, {0xFF, 0xFE, 0x00, 0x00})) return TTextfileType::tftUnicode4_le;
  if (StartsWith(b, {0x00, 0x00, 0xFE, 0xFF})) return TTextfileType::tftUnicode4_be;
  if (StartsWith(b, {0xFF, 0xFE})) return TTextfileType::tftUnicode_le;
  if (StartsWith(b, {0xFE, 0xFF})) return TTextfileType::tftUnicode_be;
  if (StartsWith(b, {0x7B, 0x5C, 0x72})) return TTextfileType::tftRTF;
  return TTextfileType::tftUnknown;
}

}  // namespace detail

int32_t DetectStringInFile(const String& FName, const String& SearchStr, bool IgnoreCase,
                           int32_t MaxChars) {
  const String needle = IgnoreCase ? LowerCase(SearchStr) : SearchStr;
  detail::TTextReader f(FName);
  int64_t count = 0;
  bool found = false;
  // count is the number of characters of the joined lines consumed so far, line ends excluded, and
  // the loop also stops once it reaches MaxChars. Example: "abc" then "xyzfoo" with needle "foo"
  // gives 3, then 3+4=7, so MaxChars 7 returns 7 and MaxChars 6 returns 0.
  while (!f.Eof() && !found && count < MaxChars) {
    const String line = IgnoreCase ? LowerCase(f.ReadLn()) : f.ReadLn();
    const int32_t k = Pos(needle, line);
    if (k > 0) {
      count += k;
      found = count <= MaxChars;
    } else {
      count += static_cast<int64_t>(line.size());
    }
  }
  return found ? static_cast<int32_t>(count) : 0;
}

int32_t FindFirstMatchInTextFile(const String& FName, const String& SearchStr, bool IgnoreCase,
                                 String& Line) {
  Line.clear();
  const String needle = IgnoreCase ? AnsiLowerCase(SearchStr) : SearchStr;
  detail::TTextReader f(FName);
  int32_t result = 0;
  while (result == 0 && !f.Eof()) {
    const String line = f.ReadLn();
    // Only the comparison copy is folded; Line keeps the line as it was read.
    result = Pos(needle, IgnoreCase ? AnsiLowerCase(line) : line);
    if (result > 0) Line = line;
  }
  return result;
}

namespace {

constexpr int32_t kWriteError = 101;

// Appends the bytes to the file, creating it when it does not exist. The file
// is opened without blocking and must be a regular file: opening a FIFO for
// writing would wait for a reader forever, and a device is no text file.
void AppendBytes(const String& FName, const std::string& bytes) {
  if (FName.empty()) detail::RequireRegularFile(FName);  // "File not assigned"
  const std::string path = StringToFileName(FName);
  struct stat st;
  // A name that already exists must be a regular file before it is opened, so a FIFO is never
  // opened; when stat fails, the file is created below.
  if (::stat(path.c_str(), &st) == 0) detail::RequireRegularMode(FName, st.st_mode);
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) detail::FailTextFileErrno(FName, errno);
  int err = 0;
  // The descriptor is checked again in case the name was replaced after the stat; it is closed
  // first because RequireRegularMode throws.
  if (::fstat(fd, &st) != 0) {
    err = errno;
  } else if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    detail::RequireRegularMode(FName, st.st_mode);
  }
  // write may store fewer bytes than asked, so the loop resumes at done, retries on EINTR and
  // treats a write of 0 bytes as EIO.
  for (std::size_t done = 0; err == 0 && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) err = n < 0 ? errno : EIO;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  // An error from close is reported only when no earlier error occurred, and not for EINTR.
  if (::close(fd) != 0 && err == 0 && errno != EINTR) err = errno;
  if (err != 0) detail::FailTextFile(FName, kWriteError, U(std::strerror(err)));
}

std::string LineBytes(const String& line) {
  return StringToAnsi(line) + sLineBreak;
}

}  // namespace

void AppendToTextFile(const String& FName, const String& Line) {
  AppendBytes(FName, LineBytes(Line));
}

void AppendToTextFile(const String& FName, const TStringList& Lines) {
  std::string bytes;
  for (const String& s : Lines) bytes += LineBytes(s);
  AppendBytes(FName, bytes);
}

int32_t CountLinesInTextFile(TTextFile& TFile) {
  // Reset opens the file by name; a FIFO or device would block it.
  detail::RequireRegularFile(TFile.FileName());
  // The first Reset starts counting at the beginning and the second puts the file back there for
  // the caller; each ReadLnBytes consumes one line, so "a\r\nb\rc" counts 3.
  TFile.Reset();
  int32_t count = 0;
  while (!TFile.Eof()) {
    TFile.ReadLnBytes();
    ++count;
  }
  TFile.Reset();
  return count;
}

int32_t CountLinesInTextFile(const String& FName) {
  detail::TTextReader f(FName);
  int32_t count = 0;
  std::string line;
  for (; !f.Eof(); ++count) f.ReadLine(line);
  return count;
}

String ReadNextWordInTextFile(TTextFile& TFile) {
  String word;
  Char c = 0;
  while (!TFile.Eof()) {
    TFile.Read(c);
    if (c > 32) break;
  }
  // c stays 0 when the file was already at its end, so an empty remainder, or one of blanks only,
  // yields "".
  if (c <= 32) return word;
  word += c;
  while (!TFile.Eof()) {
    TFile.Read(c);
    if (c <= 32) break;
    word += c;
  }
  return word;
}

}  // namespace qiv
