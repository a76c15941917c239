// Text conversions (UTF-8, Windows-1252, plain bytes), case operations and the
// locale-independent number conversions.

#include "qiv/platform/text.h"

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/unicode_case.h"
#include "qiv/platform/utf8_decode.h"

namespace qiv {
namespace {

constexpr Char kReplacement = 0xFFFD;

// Windows-1252 bytes 0x80..0x9F. The five codes the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same
// number so that every byte survives a round trip.
constexpr Char kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only space and tab count as blanks, so the parsers below reject text with a trailing line end,
// such as "12\n".
bool IsBlank(Char c) {
  return c == u' ' || c == u'\t';
}

// The "C" locale for the one conversion the standard library offers only
// locale-dependently (long double parsing). Created once, never freed.
locale_t CLocale() {
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t{});
  return loc;
}

template <typename T>
bool ParseInteger(const String& s, T& value) {
  using U = std::make_unsigned_t<T>;
  // Trimming moves n down, so every later test is against the trimmed end, not s.size().
  std::size_t i = 0, n = s.size();
  while (i < n && IsBlank(s[i])) ++i;
  while (n > i && IsBlank(s[n - 1])) --n;
  bool negative = false;
  // The sign comes before any base prefix, so "-$10" is accepted and "$-10" fails at the '-'.
  if (i < n && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
  unsigned base = 10;
  if (i < n && s[i] == u'$') {
    base = 16;
    ++i;
  } else if (i + 1 < n && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  // Empty text, or a sign or prefix with no digit after it, fails here.
  if (i >= n) return false;
  // Decimal text must fit the signed range; hexadecimal text may use the
  // whole unsigned range of the width ("$FFFFFFFF" is -1 as a 32-bit value).
  const U limit =
      base == 16
          ? std::numeric_limits<U>::max()
          : static_cast<U>(static_cast<U>(std::numeric_limits<T>::max()) + (negative ? 1u : 0u));
  U acc = 0;
  for (; i < n; ++i) {
    const Char c = s[i];
    unsigned d;
    if (c >= u'0' && c <= u'9') {
      d = c - u'0';
    } else if (base == 16 && c >= u'a' && c <= u'f') {
      d = c - u'a' + 10;
    } else if (base == 16 && c >= u'A' && c <= u'F') {
      d = c - u'A' + 10;
    } else {
      return false;
    }
    // acc * base + d stays within limit exactly when acc <= (limit - d) / base, so overflow is
    // caught before it happens. For int32, "2147483648" fails and "-2147483648" passes, because
    // the negative limit is one larger.
    if (acc > (limit - d) / base) return false;
    acc = static_cast<U>(acc * base + d);
  }
  // Negating in the unsigned type wraps, so the most negative value and hex text above the signed
  // maximum convert without signed overflow: "-$1" gives -1.
  value = static_cast<T>(negative ? static_cast<U>(0u - acc) : acc);
  return true;
}

// Checks the decimal real syntax and copies it as ASCII into out (without
// surrounding blanks). Rejects "inf", "nan", hexadecimal floats and the like
// that the C library would otherwise accept.
bool ExtractRealText(const String& s, std::string& out) {
  std::size_t i = 0, n = s.size();
  while (i < n && IsBlank(s[i])) ++i;
  while (n > i && IsBlank(s[n - 1])) --n;
  const std::size_t start = i;
  // Only ASCII 0-9 count, and k is checked against the trimmed end.
  auto digit = [&](std::size_t k) { return k < n && s[k] >= u'0' && s[k] <= u'9'; };
  if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
  std::size_t mantissaDigits = 0;
  while (digit(i)) ++i, ++mantissaDigits;
  if (i < n && s[i] == u'.') {
    ++i;
    while (digit(i)) ++i, ++mantissaDigits;
  }
  // ".", "-" or "e5" on their own have no mantissa digit and fail.
  if (mantissaDigits == 0) return false;
  if (i < n && (s[i] == u'e' || s[i] == u'E')) {
    ++i;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
    // The exponent needs at least one digit: "1e" and "1e+" fail.
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  if (i != n) return false;
  out.assign(n - start, '\0');
  // Every accepted character is ASCII, so narrowing each unit to char loses nothing.
  for (std::size_t k = start; k < n; ++k) out[k - start] = static_cast<char>(s[k]);
  return true;
}

template <typename T>
int32_t CompareMapped(const String& a, const String& b, T map) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const Char x = map(a[i]), y = map(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // When the common prefix is equal, the shorter string sorts first: "ab" before "abc".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

template <typename T>
String MapString(const String& s, T map) {
  String r(s);
  for (Char& c : r) c = map(c);
  return r;
}

}  // namespace

// Example: U+00E9 takes the two-byte branch, giving 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void AppendUtf16(String& out, uint32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<Char>(cp);
  } else {
    // Example: U+1F600 becomes 0xF600 here, then high unit 0xD800 + 0x3D = 0xD83D and low unit
    // 0xDC00 + 0x200 = 0xDE00.
    cp -= 0x10000;
    out += static_cast<Char>(0xD800 + (cp >> 10));
    out += static_cast<Char>(0xDC00 + (cp & 0x3FF));
  }
}

int DecodeUtf8At(std::string_view utf8, std::size_t at, uint32_t& cp) {
  const auto* p = reinterpret_cast<const uint8_t*>(utf8.data());
  const std::size_t n = utf8.size();
  const uint8_t b = p[at];
  if (b < 0x80) {
    cp = b;
    return 1;
  }
  // Sequence length and the allowed range of the second byte, which rules
  // out overlong forms, surrogates and code points above U+10FFFF.
  int len;
  uint8_t lo = 0x80, hi = 0xBF;
  // Lead bytes 0x80..0xC1 and 0xF5..0xFF fall through to -1. These are continuation bytes, the two
  // overlong two-byte leads, and leads past the four-byte range.
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2, cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3, cp = b & 0x0F;
    // Example: E0 80 80 returns -1, because 0x80 is below the raised lower bound for the second
    // byte.
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4, cp = b & 0x07;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return -1;
  }
  std::size_t k = at + 1;
  for (int j = 1; j < len; ++j, ++k) {
    const uint8_t c = k < n ? p[k] : 0;
    // The negative result counts the bytes accepted so far, lead included. For E2 82 41, the third
    // byte fails at k = at + 2, giving -2. A sequence cut off by the end of the input is reported
    // the same way.
    if (k >= n || c < lo || c > hi) return -static_cast<int>(k - at);
    cp = (cp << 6) | (c & 0x3F);
    // Only the second byte has a narrowed range; the bytes after it use the full continuation
    // range.
    lo = 0x80, hi = 0xBF;
  }
  return len;
}

String Utf8ToString(std::string_view utf8) {
  // A broken sequence becomes one U+FFFD for its valid prefix; decoding
  // resumes at the offending byte.
  return detail::DecodeUtf8(utf8, [](String& out, std::string_view) { out += kReplacement; });
}

std::string StringToUtf8(std::u16string_view s) {
  std::string out;
  // Each unit yields at least one byte, so the size of s is a lower bound for the output.
  out.reserve(s.size());
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n; ++i) {
    const uint32_t c = s[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 &&
               s[i + 1] <= 0xDFFF) {
      // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as four bytes.
      AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00));
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // A high surrogate with no low one after it, or a lone low surrogate, becomes U+FFFD (three
      // bytes).
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

Char AnsiCharToChar(uint8_t b) {
  // Only 0x80..0x9F go through the table; every other byte maps to the code point of the same
  // number.
  return (b >= 0x80 && b <= 0x9F) ? kCp1252High[b - 0x80] : static_cast<Char>(b);
}

uint8_t CharToAnsiChar(Char c) {
  // Codes below 0x80 and 0xA0..0xFF are the same in both directions; any other unit is found by a
  // linear scan of the 32 table entries.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<uint8_t>(c);
  for (int i = 0; i < 32; ++i) {
    if (kCp1252High[i] == c) return static_cast<uint8_t>(0x80 + i);
  }
  return '?';
}

String AnsiToString(std::string_view bytes) {
  String out(bytes.size(), u'\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) out[i] = AnsiCharToChar(uint8_t(bytes[i]));
  return out;
}

std::string StringToAnsi(const String& s) {
  std::string out(s.size(), '\0');
  for (std::size_t i = 0; i < s.size(); ++i) out[i] = static_cast<char>(CharToAnsiChar(s[i]));
  return out;
}

bool TryStringToAnsi(std::u16string_view s, std::string& bytes, std::size_t& badPos,
                     char32_t& badChar) {
  bytes.clear();
  bytes.reserve(s.size());
  bool exact = true;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const Char ch = s[i];
    const uint8_t b = CharToAnsiChar(ch);
    // '?' is a character of its own; anything else that maps to '?' is lost.
    if (AnsiCharToChar(b) == ch) {
      bytes += static_cast<char>(b);
      continue;
    }
    // A high surrogate followed by a low one is treated as one character, so it gives a single '?'
    // and one reported code point.
    const bool pair =
        ch >= 0xD800 && ch < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000;
    if (exact) {
      exact = false;
      // Only the first loss is recorded. For u"ab" followed by U+4E2D, badPos is 3. For "a"
      // followed by a surrogate pair, badPos is 2 and badChar is the combined code point.
      badPos = i + 1;
      badChar = pair ? 0x10000 + ((char32_t{ch} - 0xD800) << 10) + (char32_t{s[i + 1]} - 0xDC00)
                     : char32_t{ch};
    }
    // Skip the low unit so that it is not reported again as a lone surrogate.
    if (pair) ++i;
    bytes += '?';
  }
  return exact;
}

std::string StringToAnsiChecked(std::u16string_view s) {
  std::string bytes;
  std::size_t pos = 0;
  char32_t bad = 0;
  if (!TryStringToAnsi(s, bytes, pos, bad)) {
    // IntToHex pads to at least four digits but never truncates, so U+1F600 appears as 1F600.
    throw EConvertError(u"Character U+" + IntToHex(bad, 4) + u" at position " +
                        IntToStr(static_cast<int64_t>(pos)) +
                        u" is not in the Windows-1252 code page");
  }
  return bytes;
}

std::string StringToBytes(const String& s) {
  std::string out(s.size(), '\0');
  // Units up to 0xFF become the byte of the same value, and BytesToString reverses this exactly.
  // Unlike StringToAnsi, units 0x80..0x9F are kept as those bytes instead of going through the
  // code page.
  for (std::size_t i = 0; i < s.size(); ++i) out[i] = s[i] > 0xFF ? '?' : static_cast<char>(s[i]);
  return out;
}

String BytesToString(std::string_view bytes) {
  String out(bytes.size(), u'\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<uint8_t>(bytes[i]);
  return out;
}

Char UpCase(Char c) {
  // 32 is the distance between an ASCII lower-case letter and its upper-case form.
  return (c >= u'a' && c <= u'z') ? static_cast<Char>(c - 32) : c;
}
Char LoCase(Char c) {
  return (c >= u'A' && c <= u'Z') ? static_cast<Char>(c + 32) : c;
}
String UpperCase(const String& s) {
  return MapString(s, UpCase);
}
String LowerCase(const String& s) {
  return MapString(s, LoCase);
}
int32_t CompareText(const String& a, const String& b) {
  // Mapping to upper case puts '_' (0x5F) after every letter here, since 'a' compares as 0x41.
  // AnsiCompareText maps to lower case, where 'a' stays 0x61, so it puts '_' before letters.
  return CompareMapped(a, b, UpCase);
}
bool SameText(const String& a, const String& b) {
  // Strings of unequal length can never be equal, so the scan is skipped for them.
  return a.size() == b.size() && CompareText(a, b) == 0;
}
int32_t CompareStr(const String& a, const String& b) {
  return CompareMapped(a, b, [](Char c) { return c; });
}

Char AnsiUpCase(Char c) {
  return detail::SimpleUpperCase(c);
}
Char AnsiLoCase(Char c) {
  return detail::SimpleLowerCase(c);
}
String AnsiUpperCase(const String& s) {
  return MapString(s, detail::SimpleUpperCase);
}
String AnsiLowerCase(const String& s) {
  return MapString(s, detail::SimpleLowerCase);
}
int32_t AnsiCompareText(const String& a, const String& b) {
  return CompareMapped(a, b, detail::SimpleLowerCase);
}
int32_t AnsiCompareStr(const String& a, const String& b) {
  return CompareStr(a, b);
}
bool AnsiSameText(const String& a, const String& b) {
  return a.size() == b.size() && AnsiCompareText(a, b) == 0;
}

String IntToStr(int64_t v) {
  char buf[24];
  // 24 bytes hold the 20 characters of the most negative int64, sign included.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return BytesToString(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

String IntToHex(uint64_t v, int32_t digits) {
  char buf[16];
  // 16 bytes hold the 16 hex digits of the largest uint64. to_chars writes lower case, which the
  // loop below raises.
  const auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
  const auto len = static_cast<int32_t>(r.ptr - buf);
  String out;
  // Example: IntToHex(255, 4) gets "ff" from to_chars, prepends two zeros and returns "00FF".
  if (digits > len) out.assign(static_cast<std::size_t>(digits - len), u'0');
  for (const char* p = buf; p != r.ptr; ++p) out += UpCase(static_cast<Char>(*p));
  return out;
}

bool TryStrToInt(const String& s, int32_t& value) {
  return ParseInteger(s, value);
}
bool TryStrToInt64(const String& s, int64_t& value) {
  return ParseInteger(s, value);
}

int32_t StrToInt(const String& s) {
  int32_t v;
  if (!TryStrToInt(s, v)) throw EConvertError(u"'" + s + u"' is not a valid integer value");
  return v;
}

bool TryStrToFloat(const String& s, Extended& value) {
  std::string text;
  if (!ExtractRealText(s, text)) return false;
  // The text has passed ExtractRealText, so strtold_l sees only a plain decimal. The "C" locale
  // fixes '.' as the separator whatever the process locale is.
  const Extended v = strtold_l(text.c_str(), nullptr, CLocale());
  // Overflow is a failure; underflow to zero or a denormal is a fine result.
  if (std::isinf(v)) return false;
  value = v;
  return true;
}

bool TryStrToFloat(const String& s, double& value) {
  std::string text;
  if (!ExtractRealText(s, text)) return false;
  // "1e400" overflows a double to infinity and is rejected here.
  const double v = strtod_l(text.c_str(), nullptr, CLocale());
  if (std::isinf(v)) return false;
  value = v;
  return true;
}

Extended StrToFloat(const String& s) {
  Extended v;
  if (!TryStrToFloat(s, v)) {
    throw EConvertError(u"'" + s + u"' is not a valid floating point value");
  }
  return v;
}

}  // namespace qiv
