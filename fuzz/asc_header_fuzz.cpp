// Reads an ASC header from arbitrary bytes and checks what the stream reader
// promises: a known status, a position inside the stream, and headers read
// back to back until the stream ends. The same bytes then build a header
// file from pieces (a title, number lines that may hold no number, keyword
// lines of TRUE, FALSE, mixed case and malformed words separated by blanks
// and tabs, any line ends) and the file-name reader's status and values are
// checked against a plain reading of those pieces. The bytes are also read by
// the named file's rules through a descriptor.
#include <sys/mman.h>
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qiv/filesys/asc_header.h"
#include "qiv/platform/exceptions.h"
#include "qiv/platform/streams.h"
#include "qiv/platform/text.h"

namespace {

void MustHold(bool condition) {
  if (!condition) __builtin_trap();
}

bool KnownStatus(int32_t status) {
  return status >= -4 && status <= 0;
}

// The named file's rules, reading the bytes from an in-memory file.
void ReadAsFile(const uint8_t* data, size_t size) {
  const int fd = ::memfd_create("asc", MFD_CLOEXEC);
  if (fd < 0) return;
  if (::write(fd, data, size) == static_cast<ssize_t>(size) && ::lseek(fd, 0, SEEK_SET) == 0) {
    qiv::detail::TTextReader reader(fd, u"asc");
    qiv::String first;
    int32_t n1 = 0, n2 = 0;
    bool f[4] = {true, true, true, true};
    const int32_t status =
        qiv::detail::ReadHeaderOfASC(reader, first, n1, n2, f[0], f[1], f[2], f[3]);
    if (!KnownStatus(status)) __builtin_trap();
    // A number fault leaves the flags as they were.
    if ((status == -1 || status == -2) && !(f[0] && f[1] && f[2] && f[3])) __builtin_trap();
  }
  ::close(fd);
}

class Reader {
 public:
  Reader(const uint8_t* p, size_t n) : FP(p), FN(n) {}
  uint8_t Byte() { return FAt < FN ? FP[FAt++] : 0; }
  bool AtEnd() const { return FAt >= FN; }

 private:
  const uint8_t* FP;
  size_t FN;
  size_t FAt = 0;
};

void CheckStream(const uint8_t* data, size_t size) {
  qiv::TStringStream stream{std::string(reinterpret_cast<const char*>(data), size)};
  qiv::String first;
  int32_t n1 = 0, n2 = 0;
  bool f1, f2, f3, f4;
  for (int i = 0; i < 100; ++i) {
    const int64_t before = stream.Position();
    const int32_t status = qiv::ReadHeaderOfASC(stream, first, n1, n2, f1, f2, f3, f4);
    // Only a line longer than the reader takes gives another status here.
    MustHold(status == 0 || status == -3 || (size > 65536 && KnownStatus(status)));
    const int64_t after = stream.Position();
    MustHold(after >= before && after <= stream.Size());
    if (after == stream.Size()) break;
    // Four lines were read, so the reader moved on.
    MustHold(after != before);
  }
}

std::string LineEnd(Reader& r) {
  static const char* const kEnds[] = {"\n", "\r\n", "\r"};
  return kEnds[r.Byte() % 3];
}

// A number line: blanks, a token, and the rest of the line. False when the
// token is no integer.
bool NumberLine(Reader& r, std::string& line, int32_t& value) {
  const uint8_t kind = r.Byte();
  line = std::string(kind % 3, kind & 4 ? '\t' : ' ');
  value = static_cast<int32_t>(r.Byte() | (r.Byte() << 8) | (r.Byte() << 16) |
                               (uint32_t{r.Byte()} << 24));
  if (kind & 8) value %= 1000;
  const bool ok = (kind & 0x30) != 0x30;
  line += ok ? std::to_string(value) : "x" + std::to_string(value);
  if (kind & 0x40) line += " 17 rest";
  return ok;
}

void CheckNamedFile(const uint8_t* data, size_t size) {
  Reader r(data, size);
  std::string title;
  for (uint8_t n = r.Byte() % 24; n > 0; --n) {
    const uint8_t b = r.Byte();
    title.push_back(b == '\t' ? '\t' : static_cast<char>(32 + b % 95));
  }
  std::string line1, line2;
  int32_t v1 = 0, v2 = 0;
  const bool ok1 = NumberLine(r, line1, v1);
  const bool ok2 = NumberLine(r, line2, v2);
  static const char* const kWords[] = {"TRUE",  "FALSE",  "true", "False",
                                       "TRUEX", "FALSEY", "maybe"};
  std::string keywords;
  std::vector<std::string> words;
  for (uint8_t n = r.Byte() % 6; n > 0; --n) {
    const uint8_t b = r.Byte();
    keywords += std::string(1 + b % 2, b & 2 ? '\t' : ' ');
    words.push_back(kWords[(b >> 2) % 7]);
    keywords += words.back();
  }
  if (r.Byte() & 1) keywords += " \t";
  std::string file = title + LineEnd(r) + line1 + LineEnd(r) + line2 + LineEnd(r) + keywords;
  if (!r.AtEnd()) file += LineEnd(r) + "data";

  // The plain reading: the flags one keyword after another, each starting
  // the (upper-cased) rest of the line; "TRUEX" is TRUE and then "X".
  int32_t want = 0;
  bool flags[4] = {false, false, false, false};
  std::string rest;
  for (const std::string& w : words) {
    for (char c : w) rest.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    rest.push_back(' ');
  }
  for (int i = 0; i < 4; ++i) {
    while (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    const bool isTrue = rest.rfind("TRUE", 0) == 0, isFalse = rest.rfind("FALSE", 0) == 0;
    if (i == 3) {
      flags[3] = isTrue;
    } else if (!isTrue && !isFalse) {
      want = -3;
      break;
    } else {
      flags[i] = isTrue;
      rest.erase(0, isTrue ? 4 : 5);
    }
  }
  if (!ok2) want = -2;
  if (!ok1) want = -1;

  const std::string name =
      (std::filesystem::temp_directory_path() / ("qiv_asc_fuzz_" + std::to_string(getpid())))
          .string();
  std::ofstream(name, std::ios::binary | std::ios::trunc) << file;
  qiv::String first = u"unset";
  int32_t n1 = -7, n2 = -7;
  bool f[4] = {true, true, true, true};
  const int32_t status =
      qiv::ReadHeaderOfASC(qiv::Utf8ToString(name), first, n1, n2, f[0], f[1], f[2], f[3]);
  MustHold(status == want);
  MustHold(first == qiv::AnsiToString(title));
  MustHold(n1 == (ok1 ? v1 : 0));
  if (ok1) MustHold(n2 == (ok2 ? v2 : 0));
  if (want == 0 || want == -3)
    for (int i = 0; i < 4; ++i) MustHold(f[i] == flags[i]);
  std::error_code ec;
  std::filesystem::remove(name, ec);
  try {
    qiv::ReadHeaderOfASC(qiv::Utf8ToString(name), first, n1, n2, f[0], f[1], f[2], f[3]);
    MustHold(false);
  } catch (const qiv::EInOutError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckStream(data, size);
  CheckNamedFile(data, size);
  ReadAsFile(data, size);
  return 0;
}
