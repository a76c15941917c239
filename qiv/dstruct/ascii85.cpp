// ASCII85 encoding and decoding through fixed stream buffers.
#include "qiv/dstruct/ascii85.h"

#include <array>
#include <cstring>
#include <vector>

#include "qiv/dstruct/ascii85_kernels.h"

namespace qiv {
namespace {

constexpr uint8_t kFirstDigit = '!';
constexpr uint8_t kLastDigit = 'u';

// Writes the n + 1 base-85 digits of v, most significant first.
uint8_t* PutDigits(uint8_t* out, uint32_t v, int n) {
  for (int i = n; i >= 0; --i) {
    out[i] = static_cast<uint8_t>(v % 85 + kFirstDigit);
    v /= 85;
  }
  return out + n + 1;
}

// Buffered character source for the decoder; CR and LF never reach the caller.
class CharReader {
 public:
  explicit CharReader(TStream& s) : FStream(s) {}

  int Next() {
    for (;;) {
      if (FPos == FEnd && !Fill()) return -1;
      const uint8_t c = FBuf[FPos++];
      if (c != 13 && c != 10) return c;
    }
  }

  // The next n buffered characters, or null when fewer are buffered.
  const uint8_t* Peek(size_t n) const { return FEnd - FPos >= n ? FBuf.data() + FPos : nullptr; }
  void Skip(size_t n) { FPos += n; }

  // Consumes the next character when it is ch; true when it did.
  bool SkipIf(int ch) {
    const int c = Next();
    if (c == ch) return true;
    if (c >= 0) --FPos;
    return false;
  }

  // Puts the stream back just after the last character handed out.
  void GiveBackUnread() {
    if (FEnd > FPos) FStream.Seek(-static_cast<int64_t>(FEnd - FPos), TSeekOrigin::soCurrent);
    FPos = FEnd;
  }

 private:
  bool Fill() {
    if (FAtEnd) return false;
    const int64_t n = FStream.Read(FBuf.data(), static_cast<int64_t>(FBuf.size()));
    if (n <= 0) {
      FAtEnd = true;
      return false;
    }
    FPos = 0;
    FEnd = static_cast<size_t>(n);
    return true;
  }

  TStream& FStream;
  std::array<uint8_t, 16384> FBuf;
  size_t FPos = 0;
  size_t FEnd = 0;
  bool FAtEnd = false;
};

class ByteWriter {
 public:
  explicit ByteWriter(TStream& s) : FStream(s) {}
  ~ByteWriter() = default;

  void Put4(uint32_t v) {
    if (FBuf.size() - FFill < 4) Flush();
    FBuf[FFill] = static_cast<uint8_t>(v >> 24);
    FBuf[FFill + 1] = static_cast<uint8_t>(v >> 16);
    FBuf[FFill + 2] = static_cast<uint8_t>(v >> 8);
    FBuf[FFill + 3] = static_cast<uint8_t>(v);
    FFill += 4;
  }
  void Put(uint8_t b) {
    if (FFill == FBuf.size()) Flush();
    FBuf[FFill++] = b;
  }
  void Flush() {
    if (FFill > 0) FStream.WriteBuffer(FBuf.data(), static_cast<int64_t>(FFill));
    FFill = 0;
  }

 private:
  TStream& FStream;
  std::array<uint8_t, 16384> FBuf;
  size_t FFill = 0;
};

}  // namespace

namespace detail {
size_t ReadASCII85Block(TStream& s, uint8_t* buf, size_t count) {
  size_t got = 0;
  while (got < count) {
    const int64_t n = s.Read(buf + got, static_cast<int64_t>(count - got));
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}
}  // namespace detail

void EncodeASCII85(TStream& source, TStream& target) {
  constexpr size_t kInBlock = 48 * 1024;  // a multiple of 4
  std::vector<uint8_t> in(kInBlock);
  std::vector<uint8_t> out(kInBlock / 4 * 5 + 8);
  for (;;) {
    const size_t got = detail::ReadASCII85Block(source, in.data(), kInBlock);
    const size_t whole = got / 4 * 4;
    uint8_t* o = detail::EncodeASCII85Groups(in.data(), whole / 4, out.data());
    if (got < kInBlock) {
      // The source ended: the last 1..3 bytes are a short group of their own.
      const int rest = static_cast<int>(got - whole);
      if (rest > 0) {
        uint32_t v = 0;
        for (int i = 0; i < rest; ++i) v = v << 8 | in[whole + static_cast<size_t>(i)];
        o = PutDigits(o, v, rest);
      }
      *o++ = '~';
      *o++ = '>';
    }
    target.WriteBuffer(out.data(), o - out.data());
    if (got < kInBlock) return;
  }
}

int32_t DecodeASCII85(TStream& source, TStream& target) {
  CharReader reader(source);
  ByteWriter writer(target);
  int32_t result = 0;
  for (bool atEnd = false; !atEnd;) {
    // Most groups are five plain digits in the buffer: decode those directly.
    if (const uint8_t* g = reader.Peek(5)) {
      const auto d0 = static_cast<uint8_t>(g[0] - kFirstDigit);
      const auto d1 = static_cast<uint8_t>(g[1] - kFirstDigit);
      const auto d2 = static_cast<uint8_t>(g[2] - kFirstDigit);
      const auto d3 = static_cast<uint8_t>(g[3] - kFirstDigit);
      const auto d4 = static_cast<uint8_t>(g[4] - kFirstDigit);
      if ((d0 | d1 | d2 | d3 | d4) < 128 && d0 < 85 && d1 < 85 && d2 < 85 && d3 < 85 && d4 < 85) {
        const uint64_t v = (((uint64_t{d0} * 85 + d1) * 85 + d2) * 85 + d3) * 85 + d4;
        if (v >> 32 != 0) result = -1;
        writer.Put4(static_cast<uint32_t>(v));
        reader.Skip(5);
        continue;
      }
    }
    int c = reader.Next();
    if (c < 0) break;
    if (c == 'z') {
      writer.Put4(0);
      continue;
    }
    // A group ends after five characters, at the end mark or at the source's
    // end. A '~' among them ends the text: the group's digits are the
    // characters before the last '~', so a stray '~' inside the group is
    // reported as a bad digit. The end mark "~>" stops the group at once, so
    // that nothing after it is consumed: the source may go on with other data.
    uint8_t group[5];
    int count = 0;
    int digits = -1;  // set by a '~'
    for (;;) {
      group[count++] = static_cast<uint8_t>(c);
      if (c == '~') {
        atEnd = true;
        digits = count - 1;
        if (reader.SkipIf('>')) break;
      }
      if (count == 5 || (c = reader.Next()) < 0) break;
    }
    if (digits < 0) digits = count;
    if (digits == 0) break;

    uint64_t v = 0;
    bool valid = true;
    for (int i = 0; i < digits; ++i) {
      const uint8_t ch = group[i];
      if (ch == 'z') {
        result = -2;
        valid = false;
      } else if (ch < kFirstDigit || ch > kLastDigit) {
        result = -1;
        valid = false;
      }
      v = v * 85 + static_cast<uint64_t>(static_cast<int64_t>(ch) - kFirstDigit);
    }
    const int bytes = digits - 1;
    // A group whose value does not fit its bytes cannot come from an encoder;
    // its bytes wrap, and the caller learns that the text was bad.
    if (valid && v >> (8 * bytes) != 0) result = -1;
    const uint32_t word = static_cast<uint32_t>(v);
    for (int i = bytes - 1; i >= 0; --i) writer.Put(static_cast<uint8_t>(word >> (8 * i)));
  }
  writer.Flush();
  reader.GiveBackUnread();
  return result;
}

}  // namespace qiv

namespace qiv::detail {

uint8_t* EncodeASCII85GroupsPortable(const uint8_t* in, size_t groups, uint8_t* out) {
  for (size_t g = 0; g < groups; ++g) out = EncodeASCII85Group(in + 4 * g, out);
  return out;
}

}  // namespace qiv::detail
