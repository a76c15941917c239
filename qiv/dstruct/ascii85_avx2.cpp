// The ASCII85 group encoder with AVX2: eight groups per step. Division by 85
// and by 85^2 is multiplication by a reciprocal (exact for every 32-bit
// value), so the five digits of eight groups come out of a few vector
// multiplies. A step holding a zero group ('z') goes the scalar way.
#include <cstring>

#include "qiv/dstruct/ascii85_kernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace qiv::detail {
namespace {

// floor(x / d) in each 32-bit lane, where m = ceil(2^s / d) is exact for all
// 32-bit x (checked for every value when these constants were chosen).
__attribute__((target("avx2"))) inline __m256i DivideLanes(__m256i x, uint32_t m, int s) {
  const __m256i mm = _mm256_set1_epi32(static_cast<int>(m));
  const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(x, mm), s);
  const __m256i odd = _mm256_srli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(x, 32), mm), s);
  return _mm256_blend_epi32(even, _mm256_slli_epi64(odd, 32), 0xAA);
}

constexpr uint32_t kBy85 = 0xC0C0C0C1u;    // with shift 38
constexpr uint32_t kBy7225 = 0x9121B243u;  // with shift 44

}  // namespace

__attribute__((target("avx2"))) uint8_t* EncodeASCII85GroupsAvx2(const uint8_t* in, size_t groups,
                                                                 uint8_t* out) {
  // Groups are big-endian numbers.
  const __m256i byteSwap = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3,
                                            2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
  const __m256i k85 = _mm256_set1_epi32(85);
  const __m256i k7225 = _mm256_set1_epi32(7225);
  const __m256i kDigit0 = _mm256_set1_epi32('!');
  alignas(32) uint32_t firstFour[8];
  alignas(32) uint32_t fifth[8];
  size_t g = 0;
  for (; g + 8 <= groups; g += 8) {
    const uint8_t* p = in + 4 * g;
    const __m256i v =
        _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), byteSwap);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(v, _mm256_setzero_si256()))) {
      for (int k = 0; k < 8; ++k) out = EncodeASCII85Group(p + 4 * k, out);
      continue;
    }
    const __m256i hi = DivideLanes(v, kBy7225, 44);
    const __m256i lo = _mm256_sub_epi32(v, _mm256_mullo_epi32(hi, k7225));
    const __m256i top = DivideLanes(hi, kBy85, 38);
    const __m256i d0 = DivideLanes(top, kBy85, 38);
    const __m256i d1 = _mm256_sub_epi32(top, _mm256_mullo_epi32(d0, k85));
    const __m256i d2 = _mm256_sub_epi32(hi, _mm256_mullo_epi32(top, k85));
    const __m256i d3 = DivideLanes(lo, kBy85, 38);
    const __m256i d4 = _mm256_sub_epi32(lo, _mm256_mullo_epi32(d3, k85));
    // Digits 0-3 of a group packed into one 32-bit lane, in text order.
    const __m256i packed =
        _mm256_or_si256(_mm256_or_si256(_mm256_add_epi32(d0, kDigit0),
                                        _mm256_slli_epi32(_mm256_add_epi32(d1, kDigit0), 8)),
                        _mm256_or_si256(_mm256_slli_epi32(_mm256_add_epi32(d2, kDigit0), 16),
                                        _mm256_slli_epi32(_mm256_add_epi32(d3, kDigit0), 24)));
    _mm256_store_si256(reinterpret_cast<__m256i*>(firstFour), packed);
    _mm256_store_si256(reinterpret_cast<__m256i*>(fifth), _mm256_add_epi32(d4, kDigit0));
    for (int k = 0; k < 8; ++k) {
      // Little-endian lanes: the low byte is the first digit.
      std::memcpy(out, &firstFour[k], 4);
      out[4] = static_cast<uint8_t>(fifth[k]);
      out += 5;
    }
  }
  for (; g < groups; ++g) out = EncodeASCII85Group(in + 4 * g, out);
  return out;
}

}  // namespace qiv::detail

#else

namespace qiv::detail {

// Not reached: HaveAvx2() is false off x86.
uint8_t* EncodeASCII85GroupsAvx2(const uint8_t* in, size_t groups, uint8_t* out) {
  return EncodeASCII85GroupsPortable(in, groups, out);
}

}  // namespace qiv::detail

#endif
