// SHA-1: the running context, the portable compression function, and the
// string, stream and file routines. Blocks that arrive whole are compressed
// straight from the caller's memory; only the pieces in between pass through
// the context's block buffer.
#include <algorithm>
#include <cstring>

#include "qiv/dstruct/checksum_kernels.h"
#include "qiv/dstruct/checksums.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

// These are the five chaining values that start every message, as fixed by the SHA-1 standard.
// Init copies them into FState.
constexpr uint32_t kInitialState[5] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u,
                                       0xC3D2E1F0u};

// n must lie in 1..31, because shifting a uint32_t by 32 is undefined. The callers here pass 1, 5
// and 30.
inline uint32_t Rotl(uint32_t x, int n) {
  return (x << n) | (x >> (32 - n));
}

// SHA-1 reads message words and writes digest words most significant byte first, whatever the
// host's byte order.
inline uint32_t LoadBE32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
}

inline void StoreBE32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

// Clears memory that held message data in a way the optimizer keeps.
void SecureZero(void* p, size_t n) {
  volatile uint8_t* v = static_cast<volatile uint8_t*>(p);
  while (n--) *v++ = 0;
}

// Both kernels give the same result. The hardware kernel is taken only when the processor has SHA
// instructions and the portable kernels are not forced.
void Compress(uint32_t state[5], const uint8_t* data, size_t blocks) {
  if (detail::HaveShaInstructions() && !detail::PortableKernelsForced())
    detail::SHA1CompressShaNi(state, data, blocks);
  else
    detail::SHA1CompressPortable(state, data, blocks);
}

}  // namespace

namespace detail {

void SHA1CompressPortable(uint32_t state[5], const uint8_t* p, size_t blocks) {
  // The 80-word schedule is kept as a rolling window of 16 words.
  uint32_t w[16];
  for (; blocks > 0; --blocks, p += 64) {
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int i = 0; i < 16; ++i) w[i] = LoadBE32(p + 4 * i);
    // next(i) builds schedule word i from words i-3, i-8, i-14 and i-16, which sit in slots
    // (i+13)&15, (i+8)&15, (i+2)&15 and i&15. For i = 16 it reads slots 13, 8, 2 and 0, then
    // overwrites slot 0, which is no longer needed.
    auto next = [&w](int i) {
      w[i & 15] = Rotl(w[(i + 13) & 15] ^ w[(i + 8) & 15] ^ w[(i + 2) & 15] ^ w[i & 15], 1);
      return w[i & 15];
    };
    // One round: the new a mixes all five words, and the other words shift down one place, with b
    // rotated by 30 on its way to c.
    auto step = [&](uint32_t f, uint32_t k, uint32_t wi) {
      const uint32_t t = Rotl(a, 5) + f + e + k + wi;
      e = d;
      d = c;
      c = Rotl(b, 30);
      b = a;
      a = t;
    };
    for (int i = 0; i < 16; ++i) step((b & c) | (~b & d), 0x5A827999u, w[i]);
    for (int i = 16; i < 20; ++i) step((b & c) | (~b & d), 0x5A827999u, next(i));
    for (int i = 20; i < 40; ++i) step(b ^ c ^ d, 0x6ED9EBA1u, next(i));
    for (int i = 40; i < 60; ++i) step((b & c) | (b & d) | (c & d), 0x8F1BBCDCu, next(i));
    for (int i = 60; i < 80; ++i) step(b ^ c ^ d, 0xCA62C1D6u, next(i));
    // Adding this block's result to the incoming state chains each block to the ones before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
  }
  SecureZero(w, sizeof w);
}

}  // namespace detail

void TSHA1Context::Init() {
  FCountHi = FCountLo = FFill = 0;
  std::copy(std::begin(kInitialState), std::end(kInitialState), FState.begin());
  FBlock.fill(0);
}

void TSHA1Context::Wipe() {
  SecureZero(FState.data(), sizeof FState);
  SecureZero(FBlock.data(), sizeof FBlock);
  FCountHi = FCountLo = FFill = 0;
}

void TSHA1Context::Update(const void* data, size_t len) {
  if (len == 0) return;
  const uint64_t bits = static_cast<uint64_t>(FCountHi) << 32 | FCountLo;
  const uint64_t maxBits = ~uint64_t{0};
  // The first test keeps len * 8 from wrapping. The second rejects any total beyond 2^64 - 1 bits,
  // which is the most that Final's 64-bit length field can hold.
  if (len > (maxBits >> 3) || static_cast<uint64_t>(len) * 8 > maxBits - bits)
    throw EIntOverflow("Integer overflow");
  const uint64_t total = bits + static_cast<uint64_t>(len) * 8;
  FCountHi = static_cast<uint32_t>(total >> 32);
  FCountLo = static_cast<uint32_t>(total);

  const auto* p = static_cast<const uint8_t*>(data);
  // Bytes buffered by an earlier call are completed into a full block first. When len cannot fill
  // that block, the bytes simply stay buffered.
  if (FFill > 0) {
    const size_t take = std::min<size_t>(64 - FFill, len);
    std::memcpy(FBlock.data() + FFill, p, take);
    FFill += static_cast<uint32_t>(take);
    p += take;
    len -= take;
    if (FFill < 64) return;
    Compress(FState.data(), FBlock.data(), 1);
    SecureZero(FBlock.data(), sizeof FBlock);
    FFill = 0;
  }
  // For example, with FFill 0 and len 200, three blocks are compressed here and the last 8 bytes
  // are buffered.
  if (len >= 64) {
    Compress(FState.data(), p, len / 64);
    p += len / 64 * 64;
    len %= 64;
  }
  if (len > 0) {
    std::memcpy(FBlock.data(), p, len);
    FFill = static_cast<uint32_t>(len);
  }
}

TSHACode TSHA1Context::Final() {
  // FFill is at most 63 between calls, so the 0x80 marker always fits.
  FBlock[FFill++] = 0x80;
  // For example, 60 buffered bytes make FFill 61 after the marker, which leaves fewer than the 8
  // bytes the length needs.
  if (FFill > 56) {
    // No room for the length: it goes into an extra block.
    std::fill(FBlock.begin() + FFill, FBlock.end(), 0);
    Compress(FState.data(), FBlock.data(), 1);
    FFill = 0;
  }
  std::fill(FBlock.begin() + FFill, FBlock.begin() + 56, 0);
  StoreBE32(FBlock.data() + 56, FCountHi);
  StoreBE32(FBlock.data() + 60, FCountLo);
  Compress(FState.data(), FBlock.data(), 1);
  TSHACode code;
  for (int i = 0; i < 5; ++i) StoreBE32(code.data() + 4 * i, FState[i]);
  // Wipe clears the state and the buffer, and Init then readies the context for the next message.
  Wipe();
  Init();
  return code;
}

TSHACode SHA1FromString(const String& s) {
  // The digest covers the UTF-8 bytes of the string, not its UTF-16 units.
  const std::string utf8 = StringToUtf8(s);
  TSHA1Context ctx;
  ctx.Update(utf8.data(), utf8.size());
  return ctx.Final();
}

TSHACode SHA1FromStream(TStream& stream) {
  // A fixed block keeps memory use independent of the stream's size.
  uint8_t block[1024];
  TSHA1Context ctx;
  for (;;) {
    const int64_t got = stream.Read(block, sizeof block);
    // A read that returns zero or a negative count ends the input.
    if (got <= 0) break;
    ctx.Update(block, static_cast<size_t>(got));
  }
  SecureZero(block, sizeof block);
  return ctx.Final();
}

TSHACode SHA1FromFile(const String& fileName) {
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  return SHA1FromStream(file);
}

String SHA1DigestToHex(const TSHACode& code) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  String hex(2 * code.size(), u'0');
  for (size_t i = 0; i < code.size(); ++i) {
    // The high nibble comes first, in upper-case digits, so byte 0x3A gives "3A".
    hex[2 * i] = kDigits[code[i] >> 4];
    hex[2 * i + 1] = kDigits[code[i] & 0x0F];
  }
  return hex;
}

}  // namespace qiv
