// CRC-32 with the reflected generator 0xEDB88320: the one-byte step, the
// portable block loop (eight bytes per step through eight derived tables), the
// choice of the carry-less multiply loop where the processor has it, and the
// buffer and file routines.
#include <algorithm>
#include <array>
#include <cstring>

#include "qiv/dstruct/checksum_kernels.h"
#include "qiv/dstruct/checksums.h"

namespace qiv {
namespace {

constexpr int kSlices = 8;
using Crc32Tables = std::array<std::array<uint32_t, 256>, kSlices>;

constexpr Crc32Tables MakeTables() {
  Crc32Tables t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t crc = i;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    t[0][i] = crc;
  }
  // Entry k of a byte: its CRC followed by k zero bytes.
  for (int k = 1; k < kSlices; ++k)
    for (int i = 0; i < 256; ++i) {
      const uint32_t prev = t[k - 1][i];
      t[k][i] = (prev >> 8) ^ t[0][prev & 0xFF];
    }
  return t;
}

constexpr Crc32Tables kTables = MakeTables();
static_assert(kTables[0][1] == 0x77073096u);

uint32_t LoadLE32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint32_t UpdateFastest(uint32_t crc, const uint8_t* data, size_t len) {
  if (len >= 64 && detail::HaveCarrylessMultiply() && !detail::PortableKernelsForced())
    return detail::CRC32UpdateClmul(crc, data, len);
  return detail::CRC32UpdatePortable(crc, data, len);
}

}  // namespace

int32_t CalcNextCRC32(uint8_t b, int32_t crc) {
  const uint32_t c = static_cast<uint32_t>(crc);
  return static_cast<int32_t>(kTables[0][(c ^ b) & 0xFF] ^ (c >> 8));
}

namespace detail {

uint32_t CRC32UpdatePortable(uint32_t crc, const uint8_t* p, size_t len) {
  const auto& t = kTables;
  while (len >= kSlices) {
    const uint32_t lo = crc ^ LoadLE32(p);
    const uint32_t hi = LoadLE32(p + 4);
    crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
          t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
    p += kSlices;
    len -= kSlices;
  }
  for (size_t i = 0; i < len; ++i) crc = t[0][(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

}  // namespace detail

int32_t CalcCRC32ofBlock(const uint8_t* data, size_t len, int32_t crc) {
  return static_cast<int32_t>(UpdateFastest(static_cast<uint32_t>(crc), data, len));
}

int32_t CRC32ofBuffer(const TBytes& buffer, int32_t n) {
  if (n <= 0) return 0;
  const size_t len = std::min(static_cast<size_t>(n), buffer.size());
  return static_cast<int32_t>(~UpdateFastest(0xFFFFFFFFu, buffer.data(), len));
}

int32_t CalcCRC32ofFile(const String& fileName) {
  try {
    TFileStream file(fileName, fmOpenRead | fmShareDenyNone);
    // A fixed block keeps memory use independent of the file's size.
    uint8_t block[4096];
    uint32_t crc = 0xFFFFFFFFu;
    for (;;) {
      const int64_t got = file.Read(block, sizeof block);
      if (got <= 0) break;
      crc = UpdateFastest(crc, block, static_cast<size_t>(got));
    }
    return static_cast<int32_t>(~crc);
  } catch (...) {
    // An unreadable file has no checksum; callers test for 0.
    return 0;
  }
}

}  // namespace qiv
