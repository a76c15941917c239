// The literal finder and the byte counts of the grep line filter.
#include "tools/qiv/grep_literal.h"

#include <cstring>

#include "qiv/dstruct/cpu_dispatch.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace qiv::tool {

namespace {

// Bytes of ordinary text from the most to the least frequent; bytes missing
// here are rarer still. Only the order matters: it picks the two bytes of a
// literal that are compared first, and a rare pair leaves few places to check.
constexpr std::string_view kByFrequency =
    " etaoinsrhldcumfpg\nwyb,.vkTSAIxjqzMCBHWPNROEDLFGY0123456789-'\"JUKVXQZ";

// A byte's rank in kByFrequency: larger for more common bytes, and 0 for bytes not listed. With
// fold, an upper-case letter ranks as its lower case.
size_t Commonness(uint8_t b, bool fold) {
  if (fold && b >= 'A' && b <= 'Z') b = static_cast<uint8_t>(b + 32);
  const size_t at = kByFrequency.find(static_cast<char>(b));
  return at == std::string_view::npos ? 0 : kByFrequency.size() - at;
}

bool UseAvx2() {
#if defined(__x86_64__)
  // The processor check runs once; the forced-portable setting is read on every call.
  static const bool avx2 = qiv::detail::HaveAvx2();
  return avx2 && !qiv::detail::PortableKernelsForced();
#else
  return false;
#endif
}

}  // namespace

// Under folding, FOr holds 0x20 at each lower-case letter of the needle. A text byte OR 0x20
// equals such a letter just when the byte is that letter in either case, while other needle bytes
// must match exactly.
LiteralFinder::LiteralFinder(std::string needle, bool foldCase)
    : FNeedle(std::move(needle)), FFold(foldCase) {
  FOr.assign(FNeedle.size(), '\0');
  if (FFold)
    for (size_t i = 0; i < FNeedle.size(); ++i)
      if (FNeedle[i] >= 'a' && FNeedle[i] <= 'z') FOr[i] = 0x20;
  // The rarest byte, then the rarest at another offset.
  size_t best = 0;
  for (size_t i = 1; i < FNeedle.size(); ++i)
    if (Commonness(static_cast<uint8_t>(FNeedle[i]), FFold) <
        Commonness(static_cast<uint8_t>(FNeedle[best]), FFold))
      best = i;
  // second starts at an offset other than best; for a one-byte needle both stay 0, so FOff1 equals
  // FOff2.
  size_t second = best == 0 ? FNeedle.size() - 1 : 0;
  for (size_t i = 0; i < FNeedle.size(); ++i)
    if (i != best && Commonness(static_cast<uint8_t>(FNeedle[i]), FFold) <
                         Commonness(static_cast<uint8_t>(FNeedle[second]), FFold))
      second = i;
  FOff1 = std::min(best, second);
  FOff2 = std::max(best, second);
}

// The caller makes sure the needle's length in bytes can be read from p.
bool LiteralFinder::SameAt(const uint8_t* p) const {
  const auto* n = reinterpret_cast<const uint8_t*>(FNeedle.data());
  const auto* o = reinterpret_cast<const uint8_t*>(FOr.data());
  for (size_t i = 0; i < FNeedle.size(); ++i)
    if ((p[i] | o[i]) != n[i]) return false;
  return true;
}

// The bounds are checked before any byte is read; at past the end gives false.
bool LiteralFinder::At(std::string_view text, size_t at) const {
  return at <= text.size() && text.size() - at >= FNeedle.size() &&
         SameAt(reinterpret_cast<const uint8_t*>(text.data()) + at);
}

size_t LiteralFinder::Find(std::string_view text, size_t from) const {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const size_t n = text.size();
  // An empty needle is never found, nor one longer than what is left after from.
  if (FNeedle.empty() || from > n || n - from < FNeedle.size()) return std::string_view::npos;
#if defined(__x86_64__)
  if (UseAvx2()) return FindAvx2(s, n, from);
#endif
  return FindPortable(s, n, from);
}

size_t LiteralFinder::FindPortable(const uint8_t* s, size_t n, size_t from) const {
  const size_t m = FNeedle.size();
  if (!FFold) {
    // Without folding, memmem does the search.
    const void* at = memmem(s + from, n - from, FNeedle.data(), m);
    return at ? static_cast<size_t>(static_cast<const uint8_t*>(at) - s) : std::string_view::npos;
  }
  for (size_t p = from; p + m <= n; ++p)
    if (SameAt(s + p)) return p;
  return std::string_view::npos;
}

#if defined(__x86_64__)

// Thirty-two positions per step where the processor has AVX2.
__attribute__((target("avx2"))) size_t LiteralFinder::FindAvx2(const uint8_t* s, size_t n,
                                                               size_t from) const {
  const size_t m = FNeedle.size();
  const __m256i b1 = _mm256_set1_epi8(static_cast<char>(FNeedle[FOff1]));
  const __m256i b2 = _mm256_set1_epi8(static_cast<char>(FNeedle[FOff2]));
  const __m256i o1 = _mm256_set1_epi8(FOr[FOff1]);
  const __m256i o2 = _mm256_set1_epi8(FOr[FOff2]);
  size_t p = from;
  // Each step tests the 32 starts p..p+31 at once. Bit k of mask is set where the text matches the
  // needle at both chosen offsets, and SameAt confirms the whole needle. With m = 5 and n = 40, p
  // = 0 is tested and starts 32..35 are left to the bytewise loop.
  for (; p + m + 31 <= n; p += 32) {
    const __m256i a =
        _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + p + FOff1)), o1);
    const __m256i b =
        _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + p + FOff2)), o2);
    auto mask = static_cast<uint32_t>(
        _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(a, b1), _mm256_cmpeq_epi8(b, b2))));
    while (mask) {
      // Candidates go from the lowest bit, so the first confirmed one is the leftmost.
      const size_t k = static_cast<size_t>(__builtin_ctz(mask));
      if (SameAt(s + p + k)) return p + k;
      mask &= mask - 1;
    }
  }
  for (; p + m <= n; ++p)
    if (SameAt(s + p)) return p;
  return std::string_view::npos;
}

#endif

// Each member byte c below 128 sets bit c >> 4 in FLo[c & 15], and FHi[h] is the bit 1 << h, so c
// is a member when FLo[c & 15] & FHi[c >> 4] is not zero. Example: '=' (0x3D) sets bit 3 of
// FLo[13], and FHi[3] is 8.
ByteSetFinder::ByteSetFinder(const std::bitset<256>& set) {
  for (int c = 0; c < 128; ++c) {
    if (!set[static_cast<size_t>(c)]) continue;
    FIn[static_cast<size_t>(c)] = true;
    FLo[c & 15] = static_cast<uint8_t>(FLo[c & 15] | (1 << (c >> 4)));
  }
  // High nibbles 8..15 (bytes from 0x80 on) find nothing.
  for (int h = 0; h < 8; ++h) FHi[h] = static_cast<uint8_t>(1 << h);
}

size_t ByteSetFinder::Find(std::string_view text, size_t from) const {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  if (from >= text.size()) return std::string_view::npos;
#if defined(__x86_64__)
  if (UseAvx2()) return FindAvx2(s, text.size(), from);
#endif
  return FindPortable(s, text.size(), from);
}

size_t ByteSetFinder::FindPortable(const uint8_t* s, size_t n, size_t from) const {
  for (size_t p = from; p < n; ++p)
    if (s[p] < 128 && FIn[s[p]]) return p;
  return std::string_view::npos;
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) size_t ByteSetFinder::FindAvx2(const uint8_t* s, size_t n,
                                                               size_t from) const {
  const __m256i lo =
      _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(FLo)));
  const __m256i hi =
      _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(FHi)));
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  const __m256i zero = _mm256_setzero_si256();
  size_t p = from;
  for (; p + 32 <= n; p += 32) {
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + p));
    // The shuffle looks up within each 128-bit half, hence both tables were copied into both
    // halves. The 16-bit shift brings the high nibble down, and the mask drops the bits from the
    // neighbouring byte.
    const __m256i a = _mm256_shuffle_epi8(lo, _mm256_and_si256(c, nibble));
    const __m256i b = _mm256_shuffle_epi8(hi, _mm256_and_si256(_mm256_srli_epi16(c, 4), nibble));
    const auto none = static_cast<uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(a, b), zero)));
    // none has a bit set for each byte outside the set, so the lowest clear bit is the first
    // member.
    if (none != 0xFFFFFFFFu) return p + static_cast<size_t>(__builtin_ctz(~none));
  }
  // Fewer than 32 bytes are left; they go byte by byte.
  return FindPortable(s, n, p);
}
#endif

// A set is rare when it holds none of the first 16 bytes of kByFrequency: the space and the most
// common lower-case letters.
bool RareInText(const std::bitset<256>& set) {
  for (const char c : kByFrequency.substr(0, 16))
    if (set[static_cast<uint8_t>(c)]) return false;
  return true;
}

size_t CountNewlines(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  size_t count = 0;
  while (p < end) {
    // memchr jumps from one line end to the next.
    const void* nl = std::memchr(p, '\n', static_cast<size_t>(end - p));
    if (!nl) break;
    ++count;
    p = static_cast<const char*>(nl) + 1;
  }
  return count;
}

bool IsAscii(std::string_view text) {
  uint64_t any = 0;
  size_t i = 0;
  // Words of 8 bytes are ORed together, copied with memcpy so no aligned read is needed. Any byte
  // with its top bit set leaves a bit inside the 0x80 mask, whatever the byte order.
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, text.data() + i, 8);
    any |= w;
  }
  for (; i < text.size(); ++i) any |= static_cast<uint8_t>(text[i]);
  return (any & 0x8080808080808080ULL) == 0;
}

}  // namespace qiv::tool
