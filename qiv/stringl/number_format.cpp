#include "qiv/stringl/number_format.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "qiv/qivbase/base_format.h"
#include "qiv/stringl/trimming.h"
#include "qiv/univconst/constants.h"

namespace qiv {
namespace {

// floor(log10 |x|) for finite non-zero x. The logarithm alone can land just
// below an exact power of ten (ln 1000 / ln 10 < 3); the comparison with the
// power itself puts such values into the right decade.
int32_t DecimalExponent(Extended x) {
  x = std::fabs(x);
  int32_t e = static_cast<int32_t>(std::floor(std::log(x) / uc_ln10));
  if (x < std::pow(10.0L, static_cast<Extended>(e))) {
    --e;
  } else if (x >= std::pow(10.0L, static_cast<Extended>(e + 1))) {
    ++e;
  }
  return e;
}

// Turns strff's leading blanks into zeros; a minus sign found behind them
// moves to the front.
void FillWithZeros(String& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == u' ') s[i++] = u'0';
  if (i < s.size() && s[i] == u'-') {
    s[i] = u'0';
    s[0] = u'-';
  }
}

// Shortens BaseFormat's four-digit exponent to two digits, or turns the text
// into asterisks when the exponent needs more. Texts without an exponent
// (not-a-number, infinities) are left alone.
void ShortenExponent(String& s) {
  const size_t e = s.find(u'E');
  if (e == String::npos || e + 6 != s.size()) return;
  const bool fits = s[e + 2] == u'0' && s[e + 3] == u'0';
  s.erase(e + 2, 2);
  if (!fits) std::fill(s.begin(), s.end(), u'*');
}

struct FixedRange {
  Extended upper;
  Extended lower;
};

// Nine digits in all, and one unit of the last decimal.
constexpr std::array<FixedRange, 9> kFixedRanges{{
    {999999999.0L, 1.0L},
    {9999999.9L, 0.1L},
    {999999.99L, 0.01L},
    {99999.999L, 0.001L},
    {9999.9999L, 0.0001L},
    {999.99999L, 0.00001L},
    {99.999999L, 0.000001L},
    {9.9999999L, 0.0000001L},
    {0.99999999L, 0.00000001L},
}};

String Scientific(Extended value, int32_t width) {
  return strff(value, width, kStrffScientific);
}

}  // namespace

String strff(Extended value, int32_t width, int32_t decimals) {
  const int32_t w = width == INT32_MIN ? INT32_MAX : std::abs(width);
  String s;
  if (decimals == kStrffScientific && std::isfinite(value)) {
    s = BaseFormat(value, w > INT32_MAX - 2 ? w : w + 2, decimals);
    ShortenExponent(s);
  } else {
    s = BaseFormat(value, w, decimals);
  }
  if (width < 0) FillWithZeros(s);
  return s;
}

String strffForcePlus(Extended value, int32_t width, int32_t decimals) {
  String s = strff(value, width, decimals);
  if (value < 0 || std::isnan(value) || s.empty()) return s;
  size_t i = 0;
  while (i + 1 < s.size() && s[i] == u' ') ++i;
  if (i > 0) {
    s[i - 1] = u'+';
  } else if (s.size() >= 2 && s[0] == u'0' && s[1] != u'.') {
    // A fill zero gives way to the sign; a lone "0" is the value itself and
    // keeps it.
    s[0] = u'+';
  } else {
    s.insert(s.begin(), u'+');
  }
  return s;
}

String FormatData(double value, int32_t width, int32_t decimals) {
  if (decimals >= 0 && decimals < static_cast<int32_t>(kFixedRanges.size())) {
    const Extended v = std::fabs(static_cast<Extended>(value));
    const FixedRange& r = kFixedRanges[static_cast<size_t>(decimals)];
    if (v <= r.upper && (v >= r.lower || v == 0)) return BaseFormat(value, width, decimals);
  }
  return Scientific(value, width > INT32_MAX - 6 ? width : width + 6);
}

String SigDigStr(double value, int32_t width, int32_t sig) {
  // Only keeps the arithmetic below in range; texts stop at 255 characters,
  // so larger digit counts would change nothing.
  sig = std::clamp(sig, -1000, 1000);
  if (value == 0) return BaseFormat(0, width, sig - 1);
  if (!std::isfinite(value)) return BaseFormat(value, width, 0);
  // e: the number of digits before the decimal point.
  const int32_t e = DecimalExponent(value) + 1;
  const int32_t sciWidth = std::max(width, sig + 6);
  if (sig < e) {
    if (static_cast<int64_t>(width) - 1 < e) return Scientific(value, sciWidth);
    return BaseFormat(value, width, 0);
  }
  if (static_cast<int64_t>(e) < static_cast<int64_t>(sig) - width + 3) {
    return Scientific(value, sciWidth);
  }
  return BaseFormat(value, width, sig - e);
}

String SigDigStr(double value, int32_t width, int32_t sig, bool strip) {
  const String s = SigDigStr(value, width, sig);
  return strip ? StripLTBlanks(s) : s;
}

String AutoFormatData(double value, int32_t sig) {
  sig = std::clamp(sig, 2, 16);
  if (value == 0) return strff(value, 1, sig - 1);
  if (std::isfinite(value)) {
    // Fixed for -1 < log10|v| < sig - 1, with the integer digits of the
    // logarithm taken from the decimals. The logarithm is rounded to a double
    // on purpose: values a hair below a power of ten then count as that power
    // (999.9999999999999 turns scientific rather than showing "1000.0").
    const double l =
        static_cast<double>(std::log(std::fabs(static_cast<Extended>(value))) / uc_ln10);
    if (sig - 1 > l && l > -1) {
      return strff(value, 1, sig - static_cast<int32_t>(std::trunc(l)) - 1);
    }
  }
  return Scientific(value, sig + 6);
}

}  // namespace qiv
