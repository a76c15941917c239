// The tagged value and its text form.

#include "qiv/platform/variant.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

// The number of scaled units in one currency unit, so Currency(2.5) stores 25000.
constexpr int64_t kCurrencyScale = 10000;

// Rounds to the nearest integer, halves to even, with a range check that
// keeps NaN and huge values from turning into arbitrary integers.
int64_t RoundToInt64(long double v, const char* what) {
  // Under the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  const long double r = std::nearbyint(v);
  // The negated test also rejects NaN, because every comparison with NaN is false. The upper bound
  // is exclusive because 2^63 does not fit in int64_t, while -2^63 does. The text in what becomes
  // the exception message.
  if (!(r >= -9223372036854775808.0L && r < 9223372036854775808.0L)) throw EIntOverflow(what);
  return static_cast<int64_t>(r);
}

String Ascii(const char* begin, const char* end) {
  // BytesToString turns each byte into one Char, which is enough for the ASCII digits, signs and
  // punctuation passed here.
  return BytesToString(std::string_view(begin, static_cast<std::size_t>(end - begin)));
}

// Shortest round-trip digits, written without exponent for moderate
// magnitudes (0.00001 up to below 1E15) and as "1.5E20" / "1E-6" otherwise.
template <typename T>
String RealToStr(T v) {
  if (std::isnan(v)) return u"NAN";
  if (std::isinf(v)) return v > 0 ? u"INF" : u"-INF";
  char buf[64];
  // The scientific form is written first only to learn the exponent. With no precision argument,
  // to_chars gives the shortest digits that read back to the same value of T.
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  const std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t e = sci.find('e');
  int exponent = 0;
  // The '+' is skipped because from_chars accepts only a leading '-'. For example, "1.5e+20" gives
  // 20 and becomes "1.5E20", and "1e-06" gives -6 and becomes "1E-6".
  std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
  if (exponent < -5 || exponent >= 15) {
    std::string out(sci.substr(0, e));
    out += 'E';
    out += std::to_string(exponent);
    return BytesToString(out);
  }
  // Exponents from -5 to 14 use shortest fixed digits, so 0.001 gives "0.001".
  const auto f = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return Ascii(buf, f.ptr);
}

String CurrencyToStr(int64_t scaled) {
  const bool negative = scaled < 0;
  // The negation is done in unsigned arithmetic, so INT64_MIN gets its magnitude without signed
  // overflow.
  const uint64_t m = negative ? 0u - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
  char buf[32];
  char* p = std::to_chars(buf, buf + sizeof buf, m / kCurrencyScale).ptr;
  uint64_t frac = m % kCurrencyScale;
  if (frac != 0) {
    // Strips trailing zeros and counts the decimals kept: scaled 12500 gives integral 1 and
    // fraction 2500, which becomes 25 with 2 digits, so the text is "1.25".
    int digits = 4;
    while (frac % 10 == 0) frac /= 10, --digits;
    *p++ = '.';
    char f[8];
    const auto fr = std::to_chars(f, f + sizeof f, frac);
    // Restores the leading zeros that to_chars drops: scaled 5 gives frac 5 with 4 digits, so the
    // text is "0.0005".
    for (int pad = digits - static_cast<int>(fr.ptr - f); pad > 0; --pad) *p++ = '0';
    for (const char* q = f; q != fr.ptr; ++q) *p++ = *q;
  }
  String out = Ascii(buf, p);
  return negative ? u"-" + out : out;
}

// Days since 1899-12-30 to a civil date (proleptic Gregorian).
void CivilFromDays(int64_t days, int& y, unsigned& mo, unsigned& d) {
  const int64_t z = days - 25569 + 719468;  // shift to days since 0000-03-01
  // Floors toward negative infinity for negative z, so that doe below lies in 0..146096.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // mp counts months from March, which puts the leap day at the end of each shifted year.
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  mo = mp < 10 ? mp + 3 : mp - 9;
  // January and February (mp 10 and 11) belong to the next civil year, hence the added 1.
  y = static_cast<int>(yoe + era * 400 + (mo <= 2 ? 1 : 0));
}

String DateToStr(double v) {
  // Outside 0001-01-01 .. 9999-12-31 there is no calendar text to give.
  if (!(v > -693594.0 && v < 2958466.0)) return RealToStr(v);
  // The integral part counts days, the fraction (also for negative values)
  // is the time of that day.
  int64_t day = static_cast<int64_t>(v);
  // For example, 1.25 gives day 1 and 21600 seconds, which is "1899-12-31 06:00:00". For -1.25,
  // truncation gives day -1 and the fraction 0.25 still gives 06:00, on 1899-12-29.
  int64_t secs = std::llround(std::fabs(v - static_cast<double>(day)) * 86400.0);
  // A fraction that rounds up to a full day moves to midnight of the next day.
  if (secs >= 86400) secs -= 86400, ++day;
  int y;
  unsigned mo, d;
  CivilFromDays(day, y, mo, d);
  char buf[40];
  int n;
  // At midnight only the date is written.
  if (secs == 0) {
    n = std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", y, mo, d);
  } else {
    n = std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", y, mo, d,
                      static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
                      static_cast<int>(secs % 60));
  }
  return Ascii(buf, buf + n);
}

}  // namespace

// The value is scaled in long double before rounding to the nearest count, with halves going to
// even. Overflow or NaN raises EIntOverflow.
Variant Variant::Currency(double v) {
  return CurrencyFromScaled(
      RoundToInt64(static_cast<long double>(v) * kCurrencyScale, "Currency overflow"));
}

// Accepts any int64_t with no range check.
Variant Variant::CurrencyFromScaled(int64_t scaled) {
  Variant r;
  r.FType = TVarType::varCurrency;
  r.FValue = scaled;
  return r;
}

// The double is stored as given; values outside the calendar range are kept and are later printed
// as reals by AsString.
Variant Variant::Date(double v) {
  Variant r;
  r.FType = TVarType::varDate;
  r.FValue = v;
  return r;
}

// Depends on the enum order, with varShortInt through varLongWord contiguous. Every kind in that
// range stores int64_t.
bool Variant::IsInteger() const {
  return FType >= TVarType::varShortInt && FType <= TVarType::varLongWord;
}

// The range includes varCurrency, which stores int64_t rather than double.
bool Variant::IsReal() const {
  return FType >= TVarType::varSingle && FType <= TVarType::varDate;
}

int64_t Variant::AsInt64() const {
  if (IsInteger()) return std::get<int64_t>(FValue);
  switch (FType) {
    case TVarType::varNull:
      return 0;
    case TVarType::varBoolean:
      return std::get<bool>(FValue) ? 1 : 0;
    case TVarType::varCurrency:
      // Currency turns into whole units with halves to even: 25000 gives 2 and 35000 gives 4.
      return RoundToInt64(static_cast<long double>(std::get<int64_t>(FValue)) / kCurrencyScale,
                          "Integer overflow");
    case TVarType::varString: {
      int64_t v;
      const String& s = std::get<String>(FValue);
      // Accepts what TryStrToInt64 accepts, including '$' or '0x' hex, and gives the same message
      // as StrToInt on failure.
      if (!TryStrToInt64(s, v)) throw EConvertError(u"'" + s + u"' is not a valid integer value");
      return v;
    }
    default:
      // Single, double and date hold a double here. NaN or a value out of range raises
      // EIntOverflow.
      return RoundToInt64(std::get<double>(FValue), "Integer overflow");
  }
}

double Variant::AsDouble() const {
  if (IsInteger()) return static_cast<double>(std::get<int64_t>(FValue));
  switch (FType) {
    case TVarType::varNull:
      return 0;
    case TVarType::varBoolean:
      return std::get<bool>(FValue) ? 1 : 0;
    case TVarType::varCurrency:
      return static_cast<double>(std::get<int64_t>(FValue)) / kCurrencyScale;
    case TVarType::varString:
      // A text with no number raises EConvertError from StrToFloat.
      return static_cast<double>(StrToFloat(std::get<String>(FValue)));
    default:
      return std::get<double>(FValue);
  }
}

bool Variant::AsBoolean() const {
  switch (FType) {
    case TVarType::varBoolean:
      return std::get<bool>(FValue);
    case TVarType::varString: {
      const String& s = std::get<String>(FValue);
      // SameText folds ASCII case, so "TRUE" and "false" match. Any other text is read as a
      // number: "0" is false, "2.5" is true, and "abc" raises EConvertError.
      if (SameText(s, u"True")) return true;
      if (SameText(s, u"False")) return false;
      return AsDouble() != 0;
    }
    case TVarType::varNull:
      return false;
    case TVarType::varSingle:
    case TVarType::varDouble:
    case TVarType::varDate:
      return std::get<double>(FValue) != 0;
    default:
      // Integer kinds and currency hold int64_t, so a currency of scaled 1 (0.0001) is true.
      return std::get<int64_t>(FValue) != 0;  // integers and currency
  }
}

int64_t Variant::AsCurrencyScaled() const {
  if (FType == TVarType::varCurrency) return std::get<int64_t>(FValue);
  if (IsInteger()) {
    const int64_t v = std::get<int64_t>(FValue);
    // Checks the range before multiplying so that the product cannot overflow int64_t.
    if (v > INT64_MAX / kCurrencyScale || v < INT64_MIN / kCurrencyScale) {
      throw EIntOverflow("Currency overflow");
    }
    return v * kCurrencyScale;
  }
  if (FType == TVarType::varString) {
    // The parsed value is scaled directly rather than first narrowed through AsDouble's double.
    return RoundToInt64(StrToFloat(std::get<String>(FValue)) * kCurrencyScale, "Currency overflow");
  }
  // Covers null (0), Boolean (true gives 10000), single, double and date.
  return RoundToInt64(static_cast<long double>(AsDouble()) * kCurrencyScale, "Currency overflow");
}

String Variant::AsString() const {
  switch (FType) {
    case TVarType::varNull:
      return String();
    case TVarType::varBoolean:
      return std::get<bool>(FValue) ? u"True" : u"False";
    case TVarType::varString:
      return std::get<String>(FValue);
    case TVarType::varCurrency:
      return CurrencyToStr(std::get<int64_t>(FValue));
    case TVarType::varSingle:
      // Narrowing back to float makes RealToStr use float's shortest digits, so a single 0.1
      // prints "0.1" rather than the longer expansion of its double.
      return RealToStr(static_cast<float>(std::get<double>(FValue)));
    case TVarType::varDouble:
      return RealToStr(std::get<double>(FValue));
    case TVarType::varDate:
      return DateToStr(std::get<double>(FValue));
    default:
      return IntToStr(std::get<int64_t>(FValue));
  }
}

String VarToStr(const Variant& v) {
  return v.AsString();
}

}  // namespace qiv
