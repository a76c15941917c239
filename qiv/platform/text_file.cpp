// The 8-bit text file over stdio. Error codes follow the runtime's classic
// numbering where it has one (2 file not found, 100 read error, 101 write
// error, 102 not assigned, 103 not open, 104/105 wrong direction, 106 bad
// number); other open failures carry their errno value.

#include "qiv/platform/text_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "qiv/platform/file_names.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

constexpr int32_t kFileNotFound = 2;
constexpr int32_t kReadError = 100;
constexpr int32_t kWriteError = 101;
constexpr int32_t kNotAssigned = 102;
constexpr int32_t kNotOpen = 103;
constexpr int32_t kNotOpenForInput = 104;
constexpr int32_t kNotOpenForOutput = 105;
constexpr int32_t kInvalidNumber = 106;

// Tokens longer than this cannot be a 32-bit integer (even with blanks and a
// "0x" prefix); the rest is consumed but not kept.
constexpr std::size_t kMaxNumberToken = 40;

// Fixed decimals beyond this add nothing to a double (its smallest denormal
// needs 1074) and would only let a wild argument allocate without bound.
constexpr int32_t kMaxDecimals = 1100;

// CR and LF count too, unlike the blank test of the string parsers, so ReadLn(int32_t&) skips
// empty lines before its number.
bool IsSpace(int c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The runtime's scientific form: sign place (blank or '-'), one digit, '.',
// `fraction` digits, 'E', exponent sign and four exponent digits.
std::string Scientific(double v, int32_t fraction) {
  char buf[64];
  // The magnitude is formatted so that the sign can go into its own sign place below.
  const auto r =
      std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, fraction);
  const std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t e = text.find('e');
  int exponent = 0;
  // e + 2 skips the 'e' and the exponent sign, so only the exponent's magnitude is parsed.
  std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
  std::string out(1, std::signbit(v) ? '-' : ' ');
  out.append(text.substr(0, e));
  out += 'E';
  // Example: 150 at width 10 gets fraction clamp(1, 1, 14) = 1, and to_chars gives "1.5e+02". The
  // result is " 1.5E+0002", exactly ten characters.
  out += text[e + 1] == '-' ? '-' : '+';
  char digits[8];
  const auto d = std::to_chars(digits, digits + sizeof digits, exponent);
  // The exponent is padded to four digits; a longer one is written in full.
  out.append(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, 4 - (d.ptr - digits))), '0');
  out.append(digits, d.ptr);
  return out;
}

std::string FormatReal(double v, int32_t width, int32_t decimals) {
  // NaN and the infinities bypass to_chars; Write pads these words to the width like any other
  // text.
  if (std::isnan(v)) return "Nan";
  if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
  if (decimals < 0) {
    // A width of 0 or less gives 14 fraction digits, and any width up to 10 gives 1.
    return Scientific(v, width <= 0 ? 14 : std::clamp(width - 9, 1, 14));
  }
  decimals = std::min(decimals, kMaxDecimals);
  // The extra 330 bytes cover the sign, the point and the up-to-309 integer digits of the largest
  // double. Example: (2.5, 0, 2) gives "2.50".
  std::string buf(static_cast<std::size_t>(decimals) + 330, '\0');
  const auto r =
      std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, decimals);
  buf.resize(static_cast<std::size_t>(r.ptr - buf.data()));
  return buf;
}

}  // namespace

TTextFile::~TTextFile() {
  Close();
}

void TTextFile::Assign(const String& fileName) {
  // Closing first means an open handle never stays attached to a different name.
  Close();
  FName = fileName;
}

void TTextFile::Fail(int32_t code, const char* what) {
  throw EInOutError(U(what) + u": \"" + FName + u"\"", code);
}

void TTextFile::FailErrno(int err) {
  if (err == ENOENT) Fail(kFileNotFound, "File not found");
  // Fail does not return, so this line runs only for errors other than ENOENT. Its code is the
  // errno value itself.
  Fail(err, std::strerror(err));
}

void TTextFile::Open(const char* mode, bool forReading) {
  // Closing first means a failed open leaves the file closed rather than still open on the old
  // handle.
  Close();
  if (FName.empty()) Fail(kNotAssigned, "File not assigned");
  // The binary modes do no newline translation, so ReadLnBytes sees the raw CR and LF bytes.
  std::FILE* f = std::fopen(StringToFileName(FName).c_str(), mode);
  if (f == nullptr) FailErrno(errno);
  // fopen happily opens a directory for reading; it is no text file.
  struct stat st;
  if (::fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(f);
    FailErrno(EISDIR);
  }
  FFile = f;
  // FReading decides which direction RequireOpen lets through.
  FReading = forReading;
}

void TTextFile::Reset() {
  Open("rb", true);
}
void TTextFile::Rewrite() {
  Open("wb", false);
}
void TTextFile::Append() {
  Open("ab", false);
}

void TTextFile::Close() {
  // fclose's result is ignored, so call Flush first to learn of write failures.
  if (FFile != nullptr) std::fclose(FFile);
  FFile = nullptr;
  FReading = false;
}

void TTextFile::Flush() {
  RequireOpen(true);
  // RequireOpen(true) makes flushing a file that is open for reading raise code 105.
  if (std::fflush(FFile) != 0) Fail(kWriteError, std::strerror(errno));
}

void TTextFile::RequireOpen(bool forWriting) {
  if (FFile == nullptr) Fail(kNotOpen, "File not open");
  // A closed file is reported as 103 before any direction check.
  if (forWriting && FReading) Fail(kNotOpenForOutput, "File not open for output");
  if (!forWriting && !FReading) Fail(kNotOpenForInput, "File not open for input");
}

int TTextFile::Get() {
  // EOF alone cannot tell the end of the file from a read error; ferror separates the two.
  const int c = getc_unlocked(FFile);
  if (c == EOF && std::ferror(FFile)) Fail(kReadError, std::strerror(errno));
  return c;
}

int TTextFile::Peek() {
  const int c = Get();
  // Get first re-reads any byte an earlier Peek pushed back, so repeated peeks never leave more
  // than one byte pushed back.
  if (c != EOF) std::ungetc(c, FFile);
  return c;
}

void TTextFile::Put(const char* bytes, std::size_t n) {
  RequireOpen(true);
  if (n != 0 && std::fwrite(bytes, 1, n, FFile) != n) Fail(kWriteError, std::strerror(errno));
}

void TTextFile::PutBlanks(int64_t n) {
  static constexpr char kBlanks[] = "                                ";
  while (n > 0) {
    // n of zero or less writes nothing, which is how text wider than its width gets no padding.
    const auto chunk = static_cast<std::size_t>(std::min<int64_t>(n, sizeof kBlanks - 1));
    Put(kBlanks, chunk);
    n -= static_cast<int64_t>(chunk);
  }
}

bool TTextFile::Eof() {
  // A closed file, or one open for writing, reports the end instead of raising.
  if (FFile == nullptr || !FReading) return true;
  return Peek() == EOF;
}

bool TTextFile::Eoln() {
  if (FFile == nullptr || !FReading) return true;
  const int c = Peek();
  return c == EOF || c == '\r' || c == '\n';
}

std::string TTextFile::ReadLnBytes() {
  RequireOpen(false);
  std::string line;
  for (;;) {
    const int c = Get();
    // End of file also ends the line, so a last line without a line end is still returned, and ""
    // comes back once nothing is left.
    if (c == EOF || c == '\n') break;
    if (c == '\r') {
      // CR LF is consumed as one line end; after a lone CR, the next byte stays unread.
      if (Peek() == '\n') Get();
      break;
    }
    line += static_cast<char>(c);
  }
  return line;
}

String TTextFile::ReadLn() {
  return AnsiToString(ReadLnBytes());
}

void TTextFile::ReadLn(int32_t& value) {
  RequireOpen(false);
  int c = Get();
  while (c != EOF && IsSpace(c)) c = Get();
  String token;
  bool tooLong = false;
  while (c != EOF && !IsSpace(c)) {
    if (token.size() < kMaxNumberToken) {
      token += static_cast<Char>(static_cast<uint8_t>(c));
    } else {
      // Characters past the limit are still consumed, so the whole token leaves the stream even
      // when it is rejected.
      tooLong = true;
    }
    c = Get();
  }
  // Pushing back the blank or line end that stopped the token lets ReadLnBytes below end there.
  // For "  42 abc\nnext", this gives 42, discards " abc" and leaves "next" for the next read.
  if (c != EOF) std::ungetc(c, FFile);
  int32_t v;
  // An empty token at the end of the file fails too; value is written only after a successful
  // parse.
  if (tooLong || !TryStrToInt(token, v)) Fail(kInvalidNumber, "Invalid numeric input");
  value = v;
  ReadLnBytes();
}

void TTextFile::Read(Char& c) {
  RequireOpen(false);
  const int b = Get();
  // Bytes go through the same code page as ReadLn, so single-character reads agree with line
  // reads.
  c = b == EOF ? Char{26} : AnsiCharToChar(static_cast<uint8_t>(b));
}

bool TTextFile::ReadByte(uint8_t& b) {
  RequireOpen(false);
  const int c = Get();
  if (c == EOF) return false;
  b = static_cast<uint8_t>(c);
  return true;
}

void TTextFile::Write(const String& s) {
  // Characters the code page cannot hold are written as '?'.
  const std::string bytes = StringToAnsi(s);
  Put(bytes.data(), bytes.size());
}

void TTextFile::WriteBytes(const std::string& bytes) {
  Put(bytes.data(), bytes.size());
}

void TTextFile::Write(Char c) {
  const char b = static_cast<char>(CharToAnsiChar(c));
  Put(&b, 1);
}

void TTextFile::Write(int64_t v, int32_t width) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  const auto len = static_cast<int32_t>(r.ptr - buf);
  // Example: Write(42, 5) writes three blanks, then "42".
  PutBlanks(width - len);
  Put(buf, static_cast<std::size_t>(len));
}

void TTextFile::Write(double v, int32_t width, int32_t decimals) {
  // A file that is not open for writing raises before any formatting work.
  RequireOpen(true);
  const std::string text = FormatReal(v, width, decimals);
  const auto len = static_cast<int64_t>(text.size());
  PutBlanks(width - len);
  Put(text.data(), text.size());
}

void TTextFile::WriteLn() {
  // sLineBreak is a C string, so its length comes from strlen.
  Put(sLineBreak, std::strlen(sLineBreak));
}

void TTextFile::WriteLn(const String& s) {
  Write(s);
  WriteLn();
}

void TTextFile::WriteLn(Char c) {
  Write(c);
  WriteLn();
}

void TTextFile::WriteLn(int64_t v, int32_t width) {
  Write(v, width);
  WriteLn();
}

void TTextFile::WriteLn(double v, int32_t width, int32_t decimals) {
  Write(v, width, decimals);
  WriteLn();
}

}  // namespace qiv
