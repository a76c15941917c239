// Feeds arbitrary bytes to the attribute reader and the value scanners, once
// as one character per byte and once with bytes from 0xF0 on as characters
// above U+00FF. Checks that what the scanners read writes back and scans to
// the same value: integers, hexadecimal values, and reals in every decimal
// separator mode with and without exponents (written with enough digits to
// be exact, so the scanner must give back the very value), and that
// XmlScanBool agrees with a plain reading of the integer 1.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_text.h"
#include "qiv/platform/text.h"
#include "qiv/qivbase/xml_encoding.h"
#include "qiv/qivbase/xml_names.h"
#include "qiv/qivbase/xml_value_scan.h"
#include "qiv/univconst/constants.h"

namespace {

void MustHold(bool condition) {
  if (!condition) __builtin_trap();
}

bool IsDigit(qiv::Char c) {
  return c >= u'0' && c <= u'9';
}

// True when the text starts (after blanks) with an optional "+" and digits
// that read as exactly 1.
bool ReadsAsOne(std::u16string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  if (i < s.size() && s[i] == u'+') ++i;
  while (i < s.size() && s[i] == u'0') ++i;
  return i < s.size() && s[i] == u'1' && (i + 1 == s.size() || !IsDigit(s[i + 1]));
}

// The number digits * 10^shift spelled out as a whole part and a fraction
// without trailing zeros.
void Spell(const std::string& digits, int shift, std::string& whole, std::string& fraction) {
  const auto nd = static_cast<int>(digits.size());
  if (shift >= 0) {
    whole = digits + std::string(static_cast<size_t>(shift), '0');
    fraction.clear();
  } else if (-shift < nd) {
    whole = digits.substr(0, static_cast<size_t>(nd + shift));
    fraction = digits.substr(static_cast<size_t>(nd + shift));
  } else {
    whole = "0";
    fraction = std::string(static_cast<size_t>(-shift - nd), '0') + digits;
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
}

// The scanner reads exponents up to this many (larger ones are cut).
constexpr int kLargestExponent = 4200;

// The value as a text the scanner reads in the separator mode: 21
// significant digits, exact for an 80-bit extended, as an integer mantissa
// with an exponent or, without exponents, spelled out in full. Empty when
// the value has a fraction and the mode has no separator.
qiv::String RealText(qiv::Extended r, int32_t mode, bool exponent) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.20Le", r);
  std::string s(buf);
  std::string sign;
  if (s[0] == '-') sign = "-", s.erase(0, 1);
  const size_t e = s.find('e');
  const int exp10 = std::atoi(s.c_str() + e + 1);
  std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int k = exp10 - static_cast<int>(digits.size()) + 1;  // value = digits * 10^k
  std::string whole, fraction, tail;
  if (exponent && k >= -kLargestExponent)
    return qiv::Utf8ToString(sign + digits + "E" + std::to_string(k));
  if (exponent) {
    Spell(digits, k + kLargestExponent, whole, fraction);
    tail = "E-" + std::to_string(kLargestExponent);
  } else {
    Spell(digits, k, whole, fraction);
  }
  if (fraction.empty()) return qiv::Utf8ToString(sign + whole + tail);
  const char* sep = mode == qiv::kXmlDecSepDot || mode == qiv::kXmlDecSepEither ? "."
                    : mode == qiv::kXmlDecSepComma                              ? ","
                                                                                : nullptr;
  if (sep == nullptr) return u"";
  return qiv::Utf8ToString(sign + whole + sep + fraction + tail);
}

void Check(const qiv::String& text) {
  const auto len = static_cast<int32_t>(text.size());

  // Every pair moves the position on; the reader always ends.
  int32_t pos = 1;
  qiv::String name, value;
  while (qiv::XmlNextAttribute(text, pos, name, value) == qiv::TXmlAttrStatus::xaOk) {
    MustHold(pos >= 2 && pos <= len + 1);
    qiv::XmlScanInt(value);
    qiv::XmlScanHex(value);
    qiv::XmlScanReal(value);
    MustHold(qiv::XmlScanBool(value) == ReadsAsOne(value));
    qiv::TAlignment a{};
    qiv::XmlScanEnum(value, qiv::xmlAlignment, a);
  }
  qiv::XmlAttributeValue(text, u"x");
  MustHold(qiv::XmlScanBool(text) == ReadsAsOne(text));

  for (int32_t mode = 0; mode <= 4; ++mode) {
    for (bool exponent : {false, true}) {
      for (int32_t start : {1, 2, len}) {
        int32_t p = start;
        const qiv::Extended r = qiv::XmlScanReal(text, p, mode, exponent);
        MustHold(std::isfinite(r) && std::fabs(r) <= qiv::uc_MaxDouble);
        MustHold(p >= std::max(start, 1) && p <= std::max(len + 1, start));
        // Without a separator the scanner reads whole numbers only.
        const qiv::String back = RealText(r, mode, exponent);
        MustHold(!back.empty());
        int32_t q = 1;
        MustHold(qiv::XmlScanReal(back, q, mode, exponent) == r);
        MustHold(q == static_cast<int32_t>(back.size()) + 1);
      }
    }
  }

  // What was scanned writes back to a text that scans to the same value.
  const int32_t i = qiv::XmlScanInt(text);
  MustHold(qiv::XmlScanInt(qiv::IntToStr(i)) == i);
  const uint32_t h = qiv::XmlScanHex(text);
  MustHold(qiv::XmlScanHex(qiv::XmlHexStr(h, 8)) == h);
  const double once = qiv::XmlScanReal(qiv::XmlRealStr(qiv::XmlScanReal(text)));
  MustHold(qiv::XmlScanReal(qiv::XmlRealStr(once)) == once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Check(qiv::BytesToString(std::string_view(reinterpret_cast<const char*>(data), size)));
  Check(qiv::fuzz::ToText(data, size));
  return 0;
}
