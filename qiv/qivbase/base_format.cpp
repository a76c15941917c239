#include "qiv/qivbase/base_format.h"

#include <locale.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace qiv {
namespace {

using u128 = unsigned __int128;

constexpr int32_t kMaxLen = kBaseFormatMaxLength;
// Scientific text around the mantissa digits after the point: sign, leading
// digit, point, "E", exponent sign and four exponent digits.
constexpr int32_t kSciOverhead = 9;

// Digits of the integer mantissa of an Extended: only the x87 format (64 bits)
// gets the fast path; wider formats always take the exact runtime path.
constexpr bool kFastPathAvailable = std::numeric_limits<Extended>::digits <= 64;

constexpr std::array<u128, 39> MakePowersOfTen() {
  std::array<u128, 39> p{};
  p[0] = 1;
  for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}
constexpr std::array<u128, 39> kPow10 = MakePowersOfTen();
constexpr int32_t kMaxPow10 = 38;

int32_t BitLength(u128 v) {
  const uint64_t hi = static_cast<uint64_t>(v >> 64);
  if (hi != 0) return 128 - __builtin_clzll(hi);
  const uint64_t lo = static_cast<uint64_t>(v);
  return lo == 0 ? 0 : 64 - __builtin_clzll(lo);
}

// A positive finite value as mant * 2^exp2 with the top bit of mant set.
struct BinaryValue {
  uint64_t mant;
  int32_t exp2;
};

BinaryValue Decompose(Extended x) {
  int e = 0;
  const Extended f = std::frexp(x, &e);  // x = f * 2^e, 0.5 <= f < 1
  return {static_cast<uint64_t>(std::ldexp(f, 64)), e - 64};
}

// An exact non-negative rational n / d; d = 0 stands for a quotient so small
// that it rounds to zero.
struct Ratio {
  u128 n;
  u128 d;
};

// Builds mant * 2^exp2 * 10^p10 as a ratio of two 128-bit integers; false when
// a part does not fit.
bool MakeRatio(const BinaryValue& v, int32_t p10, Ratio& r) {
  if (p10 > kMaxPow10 || p10 < -kMaxPow10) return false;
  u128 n = v.mant;
  u128 d = 1;
  if (v.exp2 > 0) {
    if (64 + v.exp2 > 127) return false;
    n <<= v.exp2;
  }
  if (p10 > 0) {
    if (BitLength(n) + BitLength(kPow10[p10]) > 127) return false;
    n *= kPow10[p10];
  }
  if (p10 < 0) d = kPow10[-p10];
  if (v.exp2 < 0) {
    const int32_t s = -v.exp2;
    if (BitLength(d) + s > 127) {
      // Only a divisor of a pure power of two that dwarfs n is still exact
      // here: the quotient rounds to zero.
      if (d != 1 || s <= 128) return false;
      r = {0, 0};
      return true;
    }
    d <<= s;
  }
  r = {n, d};
  return true;
}

u128 FloorOf(const Ratio& r) {
  return r.d == 0 ? 0 : r.n / r.d;
}

// The quotient rounded to nearest, exact ties to even.
u128 RoundOf(const Ratio& r) {
  if (r.d == 0) return 0;
  u128 q = r.n / r.d;
  const u128 rem = r.n % r.d;
  const u128 rest = r.d - rem;
  if (rem > rest || (rem == rest && (q & 1) != 0)) ++q;
  return q;
}

// Decimal digits of v into out (no terminator); returns the count.
int32_t WriteDigits(u128 v, char* out) {
  char tmp[40];
  int32_t n = 0;
  do {
    tmp[n++] = static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  } while (v != 0);
  for (int32_t i = 0; i < n; ++i) out[i] = tmp[n - 1 - i];
  return n;
}

// The "C" numeric locale for the runtime fallback, so that no process locale
// can change the decimal point.
locale_t CNumericLocale() {
  static const locale_t loc = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

// Exact digits of a positive finite x by the runtime's formatter, which glibc
// converts exactly. Used for magnitudes and precisions beyond 128 bits.
int32_t RuntimeFormat(char* buf, size_t size, const char* fmt, int32_t precision, Extended x) {
  const locale_t c = CNumericLocale();
  const locale_t old = c != static_cast<locale_t>(0) ? uselocale(c) : static_cast<locale_t>(0);
  const int n = std::snprintf(buf, size, fmt, static_cast<int>(precision), x);
  if (old != static_cast<locale_t>(0)) uselocale(old);
  return std::clamp<int32_t>(n, 0, static_cast<int32_t>(size) - 1);
}

String ToString(const char* text, int32_t len, int32_t width) {
  len = std::min(len, kMaxLen);
  const int32_t target = std::min(width, kMaxLen);
  const int32_t pad = target > len ? target - len : 0;
  String s(static_cast<size_t>(pad + len), u' ');
  for (int32_t i = 0; i < len; ++i) s[static_cast<size_t>(pad + i)] = static_cast<Char>(text[i]);
  return s;
}

String FormatNonFinite(Extended value, int32_t width) {
  const char* t = std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
  return ToString(t, static_cast<int32_t>(std::strlen(t)), width);
}

// Fixed notation rounded to `decimals` digits after the point.
String FormatFixed(Extended value, int32_t width, int32_t decimals) {
  decimals = std::min(decimals, kMaxLen);
  const bool negative = value < 0;
  const Extended x = std::fabs(value);
  // Sign, up to 4933 integer digits of the largest Extended, point, decimals.
  char buf[5300];
  int32_t len = 0;
  if (negative) buf[len++] = '-';

  Ratio r{};
  if (kFastPathAvailable && (x == 0 || MakeRatio(Decompose(x), decimals, r))) {
    char digits[40];
    int32_t nd = WriteDigits(x == 0 ? 0 : RoundOf(r), digits);
    // Integer part and fraction of the scaled integer.
    if (nd <= decimals) {
      buf[len++] = '0';
    } else {
      std::memcpy(buf + len, digits, static_cast<size_t>(nd - decimals));
      len += nd - decimals;
    }
    if (decimals > 0) {
      buf[len++] = '.';
      const int32_t zeros = std::max(0, decimals - nd);
      std::memset(buf + len, '0', static_cast<size_t>(zeros));
      len += zeros;
      const int32_t fracDigits = decimals - zeros;
      std::memcpy(buf + len, digits + (nd - fracDigits), static_cast<size_t>(fracDigits));
      len += fracDigits;
    }
  } else {
    len += RuntimeFormat(buf + len, sizeof(buf) - static_cast<size_t>(len), "%.*Lf", decimals, x);
  }
  // Cutting the integer digits to the length limit would show a number many
  // decades too small; such a value gets a row of "*" instead, as a field that
  // cannot hold its number does elsewhere. Cut decimals only lose precision.
  if (len > kMaxLen && std::memchr(buf, '.', kMaxLen + 1) == nullptr) {
    return String(static_cast<size_t>(kMaxLen), u'*');
  }
  return ToString(buf, len, width);
}

// Exact significant digits of positive finite x: `count` digits into digits
// (count <= 38) and the decimal exponent of the first one. False when the
// 128-bit path cannot hold the numbers.
bool FastScientificDigits(Extended x, int32_t count, char* digits, int32_t& exponent) {
  if (!kFastPathAvailable || count > kMaxPow10) return false;
  const BinaryValue v = Decompose(x);
  // floor(log10 x) is this estimate or one more: x lies in [2^(63+e), 2^(64+e)).
  int32_t e10 = static_cast<int32_t>(std::floor((63 + v.exp2) * 0.30102999566398119521));
  Ratio r{};
  if (!MakeRatio(v, count - 1 - e10, r)) return false;
  if (FloorOf(r) >= kPow10[count]) {
    ++e10;
    if (!MakeRatio(v, count - 1 - e10, r)) return false;
  }
  u128 q = RoundOf(r);
  if (q == kPow10[count]) {  // rounding carried into a new leading digit
    q = kPow10[count - 1];
    ++e10;
  }
  WriteDigits(q, digits);
  exponent = e10;
  return true;
}

void RuntimeScientificDigits(Extended x, int32_t count, char* digits, int32_t& exponent) {
  char buf[300];
  const int32_t n = RuntimeFormat(buf, sizeof(buf), "%.*Le", count - 1, x);
  // "d.ddde+XX": the leading digit, then the digits after the point.
  int32_t nd = 0;
  int32_t i = 0;
  for (; i < n && buf[i] != 'e'; ++i) {
    if (buf[i] >= '0' && buf[i] <= '9' && nd < count) digits[nd++] = buf[i];
  }
  while (nd < count) digits[nd++] = '0';
  int32_t e = 0;
  bool negExp = false;
  for (++i; i < n; ++i) {
    if (buf[i] == '-') negExp = true;
    if (buf[i] >= '0' && buf[i] <= '9') e = e * 10 + (buf[i] - '0');
  }
  exponent = negExp ? -e : e;
}

String FormatScientific(Extended value, int32_t width) {
  // In 64 bits: the most negative width must not overflow on the way.
  const int32_t after = static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{width} - kSciOverhead, 0, kMaxLen - kSciOverhead));
  const int32_t count = after + 1;
  const Extended x = std::fabs(value);
  char digits[kMaxLen];
  int32_t exponent = 0;
  if (x == 0) {
    std::memset(digits, '0', static_cast<size_t>(count));
  } else if (!FastScientificDigits(x, count, digits, exponent)) {
    RuntimeScientificDigits(x, count, digits, exponent);
  }
  char buf[kMaxLen + 1];
  int32_t len = 0;
  buf[len++] = value < 0 ? '-' : ' ';
  buf[len++] = digits[0];
  buf[len++] = '.';
  std::memcpy(buf + len, digits + 1, static_cast<size_t>(after));
  len += after;
  buf[len++] = 'E';
  buf[len++] = exponent < 0 ? '-' : '+';
  // Extended exponents stay below 5000, so four digits always hold them.
  int32_t e = std::abs(exponent);
  for (int32_t i = 3; i >= 0; --i) {
    buf[len + i] = static_cast<char>('0' + e % 10);
    e /= 10;
  }
  len += 4;
  return ToString(buf, len, 0);
}

}  // namespace

String BaseFormat(Extended value, int32_t width, int32_t decimals) {
  if (!std::isfinite(value)) return FormatNonFinite(value, width);
  if (decimals < 0) return FormatScientific(value, width);
  return FormatFixed(value, width, decimals);
}

}  // namespace qiv
