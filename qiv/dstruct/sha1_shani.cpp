// SHA-1 compression with the processor's SHA extensions. Each of the 20 groups
// does four rounds; while one group runs, the message words of the following
// groups are prepared, so the schedule needs only four registers.
#include <utility>

#include "qiv/dstruct/checksum_kernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace qiv::detail {

#if defined(__x86_64__) || defined(__i386__)

namespace {

#define QIV_SHA_TARGET __attribute__((target("sha,ssse3,sse4.1")))

// Rounds 4G..4G+3. e[G % 2] carries E into this group's rounds, e[(G + 1) % 2]
// keeps the state for the next; m[G % 4] holds this group's message words.
template <int G>
QIV_SHA_TARGET __attribute__((always_inline)) inline void Group(__m128i& abcd, __m128i (&e)[2],
                                                                __m128i (&m)[4]) {
  constexpr int cur = G % 4;
  if constexpr (G == 0)
    e[0] = _mm_add_epi32(e[0], m[0]);
  else
    e[G % 2] = _mm_sha1nexte_epu32(e[G % 2], m[cur]);
  e[(G + 1) % 2] = abcd;
  if constexpr (G >= 3 && G <= 18) m[(G + 1) % 4] = _mm_sha1msg2_epu32(m[(G + 1) % 4], m[cur]);
  abcd = _mm_sha1rnds4_epu32(abcd, e[G % 2], G / 5);
  if constexpr (G >= 1 && G <= 16) m[(G + 3) % 4] = _mm_sha1msg1_epu32(m[(G + 3) % 4], m[cur]);
  if constexpr (G >= 2 && G <= 17) m[(G + 2) % 4] = _mm_xor_si128(m[(G + 2) % 4], m[cur]);
}

template <int... G>
QIV_SHA_TARGET __attribute__((always_inline)) inline void AllGroups(
    std::integer_sequence<int, G...>, __m128i& abcd, __m128i (&e)[2], __m128i (&m)[4]) {
  (Group<G>(abcd, e, m), ...);
}

}  // namespace

QIV_SHA_TARGET void SHA1CompressShaNi(uint32_t state[5], const uint8_t* data, size_t blocks) {
  const __m128i byteSwap = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
  __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
  __m128i e0 = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);
  for (; blocks > 0; --blocks, data += 64) {
    const __m128i abcdSave = abcd;
    const __m128i eSave = e0;
    __m128i m[4];
    for (int i = 0; i < 4; ++i)
      m[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i)),
                              byteSwap);
    __m128i e[2] = {e0, e0};
    AllGroups(std::make_integer_sequence<int, 20>{}, abcd, e, m);
    e0 = _mm_sha1nexte_epu32(e[0], eSave);
    abcd = _mm_add_epi32(abcd, abcdSave);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(abcd, 0x1B));
  state[4] = static_cast<uint32_t>(_mm_extract_epi32(e0, 3));
}

#undef QIV_SHA_TARGET

#else

void SHA1CompressShaNi(uint32_t state[5], const uint8_t* data, size_t blocks) {
  SHA1CompressPortable(state, data, blocks);
}

#endif

}  // namespace qiv::detail
