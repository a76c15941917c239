// Differential check of the checksum routines: CRC-16, CRC-32 and SHA-1 over
// arbitrary bytes, fed in two pieces split anywhere, must give the same values
// through the processor-specific loops as through the portable ones (forced
// in the same run) and as the one-byte steps.
//
// Input: one option byte (the top three bits all set repeat the body to over
// 64 KB, so that the wide loops run long; one input in eight, which keeps the
// replay in CI short; the low seven bits pick the split point), then the body.
// libFuzzer: -max_len=8192
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "qiv/dstruct/checksum_kernels.h"
#include "qiv/dstruct/checksums.h"

namespace {

struct Sums {
  uint16_t Crc16 = 0;
  int32_t Crc32 = 0;
  qiv::TSHACode Sha1{};
  bool operator==(const Sums&) const = default;
};

Sums Compute(const uint8_t* p, size_t n, size_t split) {
  Sums s;
  s.Crc16 = qiv::CalcCRC16ofBlock(p + split, n - split, qiv::CalcCRC16ofBlock(p, split, 0xFFFF));
  s.Crc32 = qiv::CalcCRC32ofBlock(p + split, n - split, qiv::CalcCRC32ofBlock(p, split, -1));
  qiv::TSHA1Context ctx;
  ctx.Update(p, split);
  ctx.Update(p + split, n - split);
  s.Sha1 = ctx.Final();
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  if ((data[0] & 0xE0) == 0xE0 && !body.empty())
    while (body.size() < 70000) body += body;
  const auto* p = reinterpret_cast<const uint8_t*>(body.data());
  const size_t n = body.size();
  const size_t split = n == 0 ? 0 : (data[0] & 0x7F) * 131 % (n + 1);

  qiv::detail::ForcePortableKernels(false);
  const Sums fast = Compute(p, n, split);
  qiv::detail::ForcePortableKernels(true);
  const Sums portable = Compute(p, n, split);
  qiv::detail::ForcePortableKernels(false);
  if (!(fast == portable)) __builtin_trap();

  // The one-byte steps are the reference for both CRCs.
  uint16_t crc16 = 0xFFFF;
  int32_t crc32 = -1;
  for (size_t i = 0; i < n; ++i) {
    crc16 = qiv::CalcNextCRC16(p[i], crc16);
    crc32 = qiv::CalcNextCRC32(p[i], crc32);
  }
  if (crc16 != fast.Crc16 || crc32 != fast.Crc32) __builtin_trap();

  // The kernels directly, where the processor has them.
  if (qiv::detail::HaveCarrylessMultiply() &&
      qiv::detail::CRC32UpdateClmul(0x12345678u, p, n) !=
          qiv::detail::CRC32UpdatePortable(0x12345678u, p, n))
    __builtin_trap();
  if (qiv::detail::CRC16UpdateSliced(0xBEEF, p, n) !=
      qiv::detail::CRC16UpdateBytewise(0xBEEF, p, n))
    __builtin_trap();
  if (qiv::detail::HaveShaInstructions() && n >= 64) {
    uint32_t a[5] = {1, 2, 3, 4, 5}, b[5] = {1, 2, 3, 4, 5};
    qiv::detail::SHA1CompressShaNi(a, p, n / 64);
    qiv::detail::SHA1CompressPortable(b, p, n / 64);
    if (std::memcmp(a, b, sizeof a) != 0) __builtin_trap();
  }
  return 0;
}
