// Reading the ASC header from named files and from streams.

#include "qiv/filesys/asc_header.h"

#include <algorithm>
#include <array>

#include "qiv/platform/text.h"
#include "qiv/streams/number_scan.h"
#include "qiv/streams/stream_text.h"
#include "qiv/stringl/replacing.h"
#include "qiv/stringl/trimming.h"

namespace qiv {
namespace {

constexpr int32_t kLineEndCrOrLf = 2;
constexpr auto kMaxLine = static_cast<int64_t>(kMaxAscHeaderLine);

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

// A view of a stream that hands out at most `limit` bytes from where it was
// made, so that a line or number read from an endless stream stops.
class TLimitedStream : public TStream {
 public:
  TLimitedStream(TStream& inner, int64_t limit)
      : FInner(inner), FStart(inner.Position()), FLimit(limit) {}
  int64_t Read(void* buffer, int64_t count) override {
    const int64_t n = FInner.Read(buffer, std::min(count, FLimit - FUsed));
    if (n > 0) FUsed += n;
    return n;
  }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t offset, TSeekOrigin origin) override {
    const int64_t pos = FInner.Seek(offset, origin);
    if (FStart >= 0 && pos >= FStart) FUsed = pos - FStart;
    return pos;
  }
  void SetSize(int64_t) override {}
  // True when the reading stopped at the limit.
  bool Exhausted() const { return FUsed >= FLimit; }

 private:
  TStream& FInner;
  int64_t FStart;
  int64_t FLimit;
  int64_t FUsed = 0;
};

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

// Reads a line ending in LF, CR LF or CR, without its line end; false when
// it is longer than maxBytes.
bool ReadAscLine(TStream& stream, String& line, int64_t maxBytes = kMaxLine) {
  bool atEnd = false;
  const int64_t start = stream.Position();
  TLimitedStream limited(stream, maxBytes + 1);
  line = ReadLnStream(limited, atEnd, kLineEndCrOrLf);
  if (atEnd) return !limited.Exhausted();
  ConsumedLineEnd(stream, start);
  return true;
}

// Scans an integer and moves to the next line. The scanner consumes the byte
// that ends the number; when that byte is the line end, skipping "the rest of
// the line" would swallow the next line. False when the number and the rest
// of its line are longer than kMaxAscHeaderLine bytes.
bool ReadAscNumberLine(TStream& stream, int32_t& value) {
  const int64_t start = stream.Position();
  TLimitedStream limited(stream, kMaxLine + 1);
  value = ScanStreamDecimal(limited);
  if (limited.Exhausted()) return false;
  String rest;
  return ConsumedLineEnd(stream, start) ||
         ReadAscLine(stream, rest, kMaxLine - (stream.Position() - start));
}

}  // namespace

namespace detail {

int32_t ReadHeaderOfASC(TTextReader& reader, String& FirstLine, int32_t& Number1, int32_t& Number2,
                        bool& Flag1, bool& Flag2, bool& Flag3, bool& Flag4) {
  std::string bytes;
  const bool firstFits = reader.ReadLine(bytes, kMaxAscHeaderLine);
  FirstLine = AnsiToString(bytes);
  // A first line without an end in sight is no header line either.
  if (!firstFits || FirstLine.find(u'\n') != String::npos) return -4;
  const std::array<int32_t*, 2> numbers = {&Number1, &Number2};
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (!reader.ReadIntegerLine(*numbers[i], kMaxAscHeaderLine)) {
      *numbers[i] = 0;
      return -1 - static_cast<int32_t>(i);
    }
  }
  Flag1 = Flag2 = Flag3 = Flag4 = false;
  if (!reader.ReadLine(bytes, kMaxAscHeaderLine)) return -3;
  const String line = UpperCase(ReplaceCharInString(AnsiToString(bytes), u'\t', u' '));
  return ParseFlags(line, Flag1, Flag2, Flag3, Flag4);
}

}  // namespace detail

int32_t ReadHeaderOfASC(const String& FName, String& FirstLine, int32_t& Number1, int32_t& Number2,
                        bool& Flag1, bool& Flag2, bool& Flag3, bool& Flag4) {
  detail::TTextReader reader(FName);
  return detail::ReadHeaderOfASC(reader, FirstLine, Number1, Number2, Flag1, Flag2, Flag3, Flag4);
}

int32_t ReadHeaderOfASC(TStream& InStream, String& FirstLine, int32_t& Number1, int32_t& Number2,
                        bool& Flag1, bool& Flag2, bool& Flag3, bool& Flag4) {
  if (!ReadAscLine(InStream, FirstLine) || FirstLine.find(u'\n') != String::npos) return -4;
  if (!ReadAscNumberLine(InStream, Number1)) return -1;
  if (!ReadAscNumberLine(InStream, Number2)) return -2;
  String line;
  if (!ReadAscLine(InStream, line)) {
    Flag1 = Flag2 = Flag3 = Flag4 = false;
    return -3;
  }
  return ParseFlags(UpperCase(line), Flag1, Flag2, Flag3, Flag4);
}

}  // namespace qiv
