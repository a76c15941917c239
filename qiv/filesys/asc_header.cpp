// Reading the ASC header from named files and from streams.

#include "qiv/filesys/asc_header.h"

#include <array>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/text.h"
#include "qiv/platform/text_file.h"
#include "qiv/streams/number_scan.h"
#include "qiv/streams/stream_text.h"
#include "qiv/stringl/replacing.h"
#include "qiv/stringl/trimming.h"

namespace qiv {
namespace {

constexpr int32_t kLineEndCrOrLf = 2;

bool StartsWith(const String& text, const char16_t* prefix) {
  return text.rfind(prefix, 0) == 0;
}

// Reads the four keywords from line 4, already upper-cased.
int32_t ParseFlags(const String& line, bool& Flag1, bool& Flag2, bool& Flag3, bool& Flag4) {
  Flag1 = Flag2 = Flag3 = Flag4 = false;
  String rest = StripLTBlanks(line);
  for (bool* flag : {&Flag1, &Flag2, &Flag3}) {
    if (StartsWith(rest, u"TRUE")) {
      *flag = true;
      rest.erase(0, 4);
    } else if (StartsWith(rest, u"FALSE")) {
      rest.erase(0, 5);
    } else {
      return -3;
    }
    rest = StripLTBlanks(rest);
  }
  Flag4 = StartsWith(rest, u"TRUE");
  return 0;
}

// One byte at the stream's position; false at the end.
bool ReadByte(TStream& stream, uint8_t& b) {
  return stream.Read(&b, 1) == 1;
}

// After a CR that ended a line, the LF of a CR LF pair belongs to it.
void SkipLfAfterCr(TStream& stream) {
  uint8_t b = 0;
  if (ReadByte(stream, b) && b != 10) stream.Seek(-1, TSeekOrigin::soCurrent);
}

// True when the byte just consumed ended a line; a CR LF pair is consumed whole.
bool ConsumedLineEnd(TStream& stream, int64_t start) {
  if (stream.Position() <= start) return false;
  stream.Seek(-1, TSeekOrigin::soCurrent);
  uint8_t b = 0;
  ReadByte(stream, b);
  if (b == 13) SkipLfAfterCr(stream);
  return b == 10 || b == 13;
}

// Reads a line ending in LF, CR LF or CR, without its line end.
String ReadAscLine(TStream& stream) {
  bool atEnd = false;
  const int64_t start = stream.Position();
  String line = ReadLnStream(stream, atEnd, kLineEndCrOrLf);
  if (!atEnd) ConsumedLineEnd(stream, start);
  return line;
}

// Scans an integer and moves to the next line. The scanner consumes the byte
// that ends the number; when that byte is the line end, skipping "the rest of
// the line" would swallow the next line.
int32_t ReadAscNumberLine(TStream& stream) {
  const int64_t start = stream.Position();
  const int32_t value = ScanStreamDecimal(stream);
  if (!ConsumedLineEnd(stream, start)) ReadAscLine(stream);
  return value;
}

}  // namespace

int32_t ReadHeaderOfASC(const String& FName, String& FirstLine, int32_t& Number1, int32_t& Number2,
                        bool& Flag1, bool& Flag2, bool& Flag3, bool& Flag4) {
  TTextFile f(FName);
  f.Reset();
  int32_t status = 0;
  FirstLine = f.ReadLn();
  if (FirstLine.find(u'\n') != String::npos) status = -4;
  const std::array<int32_t*, 2> numbers = {&Number1, &Number2};
  for (std::size_t i = 0; i < numbers.size() && status == 0; ++i) {
    try {
      f.ReadLn(*numbers[i]);
    } catch (const EInOutError&) {
      *numbers[i] = 0;
      status = -1 - static_cast<int32_t>(i);
    }
  }
  if (status == 0) {
    const String line = UpperCase(ReplaceCharInString(f.ReadLn(), u'\t', u' '));
    status = ParseFlags(line, Flag1, Flag2, Flag3, Flag4);
  }
  f.Close();
  return status;
}

int32_t ReadHeaderOfASC(TStream& InStream, String& FirstLine, int32_t& Number1, int32_t& Number2,
                        bool& Flag1, bool& Flag2, bool& Flag3, bool& Flag4) {
  FirstLine = ReadAscLine(InStream);
  if (FirstLine.find(u'\n') != String::npos) return -4;
  Number1 = ReadAscNumberLine(InStream);
  Number2 = ReadAscNumberLine(InStream);
  return ParseFlags(UpperCase(ReadAscLine(InStream)), Flag1, Flag2, Flag3, Flag4);
}

}  // namespace qiv
