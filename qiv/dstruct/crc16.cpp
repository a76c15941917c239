// CRC-16 with the generator 0x1021, most significant bit first. The whole-block
// loop reads 16 bytes per step through 16 derived tables (each entry is the
// CRC of a byte followed by k zero bytes), so that the table look-ups of one
// step do not wait for each other.
#include <algorithm>
#include <array>

#include "qiv/dstruct/checksum_kernels.h"
#include "qiv/dstruct/checksums.h"

namespace qiv {
namespace {

constexpr int kSlices = 16;
using Crc16Tables = std::array<std::array<uint16_t, 256>, kSlices>;

constexpr Crc16Tables MakeTables() {
  Crc16Tables t{};
  for (int i = 0; i < 256; ++i) {
    uint16_t crc = static_cast<uint16_t>(i << 8);
    for (int bit = 0; bit < 8; ++bit)
      crc = static_cast<uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    t[0][i] = crc;
  }
  for (int k = 1; k < kSlices; ++k)
    for (int i = 0; i < 256; ++i) {
      const uint16_t prev = t[k - 1][i];
      t[k][i] = static_cast<uint16_t>(t[0][prev >> 8] ^ (prev << 8));
    }
  return t;
}

constexpr Crc16Tables kTables = MakeTables();
static_assert(kTables[0][1] == 0x1021);

}  // namespace

uint16_t CalcNextCRC16(uint8_t b, uint16_t crc) {
  return static_cast<uint16_t>(kTables[0][(crc >> 8) ^ b] ^ (crc << 8));
}

namespace detail {

uint16_t CRC16UpdateBytewise(uint16_t crc, const uint8_t* data, size_t len) {
  for (size_t i = 0; i < len; ++i) crc = CalcNextCRC16(data[i], crc);
  return crc;
}

uint16_t CRC16UpdateSliced(uint16_t crc, const uint8_t* p, size_t len) {
  const auto& t = kTables;
  while (len >= kSlices) {
    // The register overlaps the first two bytes of the step; every byte then
    // moves through as many zero bytes as follow it within the step.
    uint32_t c = t[15][p[0] ^ (crc >> 8)] ^ t[14][p[1] ^ (crc & 0xFF)];
    c ^= t[13][p[2]] ^ t[12][p[3]] ^ t[11][p[4]] ^ t[10][p[5]];
    c ^= t[9][p[6]] ^ t[8][p[7]] ^ t[7][p[8]] ^ t[6][p[9]];
    c ^= t[5][p[10]] ^ t[4][p[11]] ^ t[3][p[12]] ^ t[2][p[13]];
    c ^= t[1][p[14]] ^ t[0][p[15]];
    crc = static_cast<uint16_t>(c);
    p += kSlices;
    len -= kSlices;
  }
  return CRC16UpdateBytewise(crc, p, len);
}

}  // namespace detail

uint16_t CalcCRC16ofBlock(const uint8_t* data, size_t len, uint16_t crc) {
  return detail::CRC16UpdateSliced(crc, data, len);
}

uint16_t CRC16ofBuffer(const TBytes& buffer, int32_t n, TCRC16Mode mode) {
  const uint16_t start = mode == TCRC16Mode::crcCCITT ? 0xFFFF : 0;
  if (n <= 0) return start;
  const size_t len = std::min(static_cast<size_t>(n), buffer.size());
  return CalcCRC16ofBlock(buffer.data(), len, start);
}

}  // namespace qiv
