// CRC-32 by folding 64-byte blocks with carry-less multiplication (PCLMULQDQ),
// then a Barrett reduction to 32 bits. The constants are powers of x modulo
// the bit-reflected generator: x^(4*128+-32), x^(128+-32), x^64 for the folds,
// and the generator with its Barrett quotient for the reduction.
#include "qiv/dstruct/checksum_kernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace qiv::detail {

#if defined(__x86_64__) || defined(__i386__)

namespace {

#define QIV_CLMUL_TARGET __attribute__((target("pclmul,sse4.1")))

QIV_CLMUL_TARGET inline __m128i Load(const uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// x carried 128 (or 512) bits forward and added to the next data.
QIV_CLMUL_TARGET inline __m128i Fold(__m128i x, __m128i k, __m128i next) {
  const __m128i lo = _mm_clmulepi64_si128(x, k, 0x00);
  const __m128i hi = _mm_clmulepi64_si128(x, k, 0x11);
  return _mm_xor_si128(_mm_xor_si128(hi, lo), next);
}

}  // namespace

QIV_CLMUL_TARGET uint32_t CRC32UpdateClmul(uint32_t crc, const uint8_t* buf, size_t len) {
  if (len < 64) return CRC32UpdatePortable(crc, buf, len);
  const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
  const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
  const __m128i k5k0 = _mm_set_epi64x(0, 0x0163cd6124);
  const __m128i poly = _mm_set_epi64x(0x01f7011641, 0x01db710641);
  const __m128i mask32 = _mm_setr_epi32(~0, 0, ~0, 0);

  __m128i x1 = _mm_xor_si128(Load(buf), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x2 = Load(buf + 16);
  __m128i x3 = Load(buf + 32);
  __m128i x4 = Load(buf + 48);
  buf += 64;
  len -= 64;

  // Four independent lanes, each folded 512 bits forward per step.
  while (len >= 64) {
    x1 = Fold(x1, k1k2, Load(buf));
    x2 = Fold(x2, k1k2, Load(buf + 16));
    x3 = Fold(x3, k1k2, Load(buf + 32));
    x4 = Fold(x4, k1k2, Load(buf + 48));
    buf += 64;
    len -= 64;
  }

  // The lanes into one, then single 128-bit folds.
  x1 = Fold(x1, k3k4, x2);
  x1 = Fold(x1, k3k4, x3);
  x1 = Fold(x1, k3k4, x4);
  while (len >= 16) {
    x1 = Fold(x1, k3k4, Load(buf));
    buf += 16;
    len -= 16;
  }

  // 128 bits to 64, then to 32 by Barrett reduction.
  __m128i x2r = _mm_clmulepi64_si128(x1, k3k4, 0x10);
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2r);
  x2r = _mm_srli_si128(x1, 4);
  x1 = _mm_and_si128(x1, mask32);
  x1 = _mm_clmulepi64_si128(x1, k5k0, 0x00);
  x1 = _mm_xor_si128(x1, x2r);

  __m128i t = _mm_and_si128(x1, mask32);
  t = _mm_clmulepi64_si128(t, poly, 0x10);
  t = _mm_and_si128(t, mask32);
  t = _mm_clmulepi64_si128(t, poly, 0x00);
  x1 = _mm_xor_si128(x1, t);
  crc = static_cast<uint32_t>(_mm_extract_epi32(x1, 1));

  return CRC32UpdatePortable(crc, buf, len);
}

#undef QIV_CLMUL_TARGET

#else

uint32_t CRC32UpdateClmul(uint32_t crc, const uint8_t* buf, size_t len) {
  return CRC32UpdatePortable(crc, buf, len);
}

#endif

}  // namespace qiv::detail
