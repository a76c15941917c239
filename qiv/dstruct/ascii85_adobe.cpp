// The standard ASCII85 form: framing, zero-padded final groups, blanks.
#include "qiv/dstruct/ascii85_adobe.h"

#include <array>
#include <vector>

#include "qiv/dstruct/ascii85_kernels.h"

namespace qiv {
namespace {

// Powers 85^4 down to 85^0, so v / kPow85[i] % 85 is digit i of a padded group, most significant
// first.
constexpr uint32_t kPow85[5] = {52200625, 614125, 7225, 85, 1};

// Blanks are skipped between any two characters, inside a group as well.
bool IsA85Blank(int c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Buffered byte source.
class ByteSource {
 public:
  explicit ByteSource(TStream& s) : FStream(s) {}
  // The next byte, or -1 at the end of the source.
  int Next() {
    // The buffer is refilled only when drained; a read of zero or less yields -1, and each later
    // call tries the stream again.
    if (FPos == FEnd) {
      const int64_t n = FStream.Read(FBuf.data(), static_cast<int64_t>(FBuf.size()));
      if (n <= 0) return -1;
      FPos = 0;
      FEnd = static_cast<size_t>(n);
    }
    return FBuf[FPos++];
  }
  // The next byte that is not a blank.
  int NextNonBlank() {
    // -1 is not a blank, so the loop ends at the source's end too.
    int c;
    do c = Next();
    while (IsA85Blank(c));
    return c;
  }

 private:
  TStream& FStream;
  std::array<uint8_t, 16384> FBuf;
  size_t FPos = 0;
  size_t FEnd = 0;
};

}  // namespace

// Writes "<~" once and then 48 KiB blocks; a block shorter than kInBlock means the source ended,
// e.g. an empty source gives a first block of 0 bytes and the text "<~~>".
void EncodeASCII85Adobe(TStream& source, TStream& target) {
  constexpr size_t kInBlock = 48 * 1024;  // a multiple of 4
  std::vector<uint8_t> in(kInBlock);
  std::vector<uint8_t> out(kInBlock / 4 * 5 + 8);
  target.WriteBuffer("<~", 2);
  for (;;) {
    const size_t got = detail::ReadASCII85Block(source, in.data(), kInBlock);
    const size_t whole = got / 4 * 4;
    uint8_t* o = detail::EncodeASCII85Groups(in.data(), whole / 4, out.data());
    if (got < kInBlock) {
      // The last 1..3 bytes are padded with zeros to a group, whose first
      // n + 1 digits are kept ('z' never stands for a short group).
      const size_t rest = got - whole;
      if (rest > 0) {
        uint32_t v = 0;
        // For "A": v = 0x41000000 = 1090519040, rest = 1, so two digits are kept: 1090519040 /
        // 52200625 = 20 gives '5', and 1775 % 85 = 75 gives 'l', making "5l".
        for (size_t i = 0; i < 4; ++i) v = v << 8 | (i < rest ? in[whole + i] : 0u);
        for (size_t i = 0; i <= rest; ++i) *o++ = static_cast<uint8_t>(v / kPow85[i] % 85 + '!');
      }
      *o++ = '~';
      *o++ = '>';
    }
    // out holds 5 bytes per whole group plus 8 spare for at most 4 tail digits and "~>".
    target.WriteBuffer(out.data(), o - out.data());
    if (got < kInBlock) return;
  }
}

// Decoded bytes gather in out and go to the target in batches; every return after the framing
// check flushes what was decoded.
int32_t DecodeASCII85Adobe(TStream& source, TStream& target) {
  ByteSource in(source);
  std::vector<uint8_t> out;
  out.reserve(16384);
  auto flush = [&] {
    if (!out.empty()) target.WriteBuffer(out.data(), static_cast<int64_t>(out.size()));
    out.clear();
  };
  int c = in.NextNonBlank();
  if (c == '<') {
    // The '~' must follow '<' directly; otherwise nothing is written and the bad-digit result
    // comes back.
    if (in.Next() != '~') return kA85AdobeBadDigit;
    c = in.NextNonBlank();
  }
  uint64_t v = 0;
  int digits = 0;
  // Running out of input before "~>" leaves this result in place.
  int32_t result = kA85AdobeNoEndMark;
  for (; c >= 0; c = in.NextNonBlank()) {
    if (c == '~') {
      // The '>' is read with Next, so a blank between '~' and '>' also makes a bad digit.
      result = in.Next() == '>' ? kA85AdobeOk : kA85AdobeBadDigit;
      break;
    }
    if (c == 'z') {
      if (digits != 0) {
        result = kA85AdobeZInGroup;
        break;
      }
      out.insert(out.end(), 4, 0);
    } else if (c < '!' || c > 'u') {
      result = kA85AdobeBadDigit;
      break;
    } else {
      v = v * 85 + static_cast<uint64_t>(c - '!');
      // Five digits can reach 85^5 - 1, above 2^32 - 1, hence the check.
      if (++digits == 5) {
        if (v >> 32 != 0) {
          result = kA85AdobeOverflow;
          break;
        }
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
        v = 0;
        digits = 0;
      }
    }
    // Each pass adds at most 4 bytes, so flushing at 16000 keeps out within its reserved 16384.
    if (out.size() >= 16000) flush();
  }
  // A partial group is decoded only after a proper "~>"; on any other result its digits are
  // dropped.
  if (result == kA85AdobeOk && digits > 0) {
    if (digits == 1) {
      result = kA85AdobeLoneDigit;
    } else {
      // Padding with 'u' (84) rounds up, so "5l" becomes 1090685999, whose top byte is 0x41, 'A'.
      for (int i = digits; i < 5; ++i) v = v * 85 + 84;
      if (v >> 32 != 0) {
        result = kA85AdobeOverflow;
      } else {
        for (int i = 0, s = 24; i < digits - 1; ++i, s -= 8)
          out.push_back(static_cast<uint8_t>(v >> s));
      }
    }
  }
  flush();
  return result;
}

}  // namespace qiv
