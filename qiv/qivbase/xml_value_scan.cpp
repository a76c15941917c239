/*
 * Parses the text of XML values: it strips blanks, walks "name=value" attributes one at a time,
 * and scans integers, Booleans, hexadecimal numbers, names from a table and reals. A real is read
 * by a state machine: ClassifyRealChar sorts each character, and NextRealState decides whether it
 * continues, ends or spoils the number. The accepted characters are collected into text, which
 * RealFromScannedText converts and clamps. XmlNextAttribute and XmlScanReal take a 1-based
 * position that they advance, so repeated calls on one text move through it. Positions below 1 are
 * taken as 1.
 */
#include "qiv/qivbase/xml_value_scan.h"

#include <algorithm>
#include <cstdint>

#include "qiv/platform/text.h"
#include "qiv/univconst/constants.h"

namespace qiv {

namespace {

bool IsDigit(Char c) {
  return c >= u'0' && c <= u'9';
}

// The scanners' text view and their 1-based position: past the end reads as
// `pastEnd`, so that every state machine sees a terminating character.
Char CharAt(std::u16string_view text, int32_t pos, Char pastEnd) {
  return pos >= 1 && pos <= static_cast<int32_t>(text.size()) ? text[static_cast<size_t>(pos - 1)]
                                                              : pastEnd;
}

size_t SkipBlanks(std::u16string_view text, size_t i) {
  while (i < text.size() && text[i] == u' ') ++i;
  return i;
}

// Returns -1 for any character that is not a hexadecimal digit, which is what ends a hex scan.
int32_t HexDigitValue(Char c) {
  if (IsDigit(c)) return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

enum class TAttrState : uint8_t { asName, asAfterEquals, asQuoted, asPlain };

// States of the real scanner. Every character that leads to a state other
// than rsEnd belongs to the number.
enum class TRealState : uint8_t {
  rsStart,
  rsSign,
  rsIntDigits,
  rsSeparator,
  rsFracDigits,
  rsAfterE,
  rsExpSign,
  rsExpDigits,
  rsEnd,
  rsError
};

enum class TRealChar : uint8_t { rcSeparator, rcBlank, rcSign, rcDigit, rcE, rcOther };

// A separator not allowed by the mode is classed as rcOther, so it ends the number. For example,
// "1,5" in dot mode scans as 1.
TRealChar ClassifyRealChar(Char c, int32_t decSepMode) {
  const bool dot = decSepMode == kXmlDecSepDot || decSepMode == kXmlDecSepEither;
  const bool comma = decSepMode == kXmlDecSepComma || decSepMode == kXmlDecSepEither;
  if ((c == u'.' && dot) || (c == u',' && comma)) return TRealChar::rcSeparator;
  if (c == u' ') return TRealChar::rcBlank;
  if (c == u'+' || c == u'-') return TRealChar::rcSign;
  if (IsDigit(c)) return TRealChar::rcDigit;
  if (c == u'E') return TRealChar::rcE;
  return TRealChar::rcOther;
}

// Trace of "-1.5E3": a sign, integer digits, a separator, fraction digits, then the "E" leads to
// rsAfterE and the "3" to rsExpDigits. The past-end "Z" is rcOther and ends the number. A second
// separator, as in "1.2.3", leads to rsError.
TRealState NextRealState(TRealState s, TRealChar c, bool allowExponent) {
  using S = TRealState;
  using C = TRealChar;
  // Without exponents, an "E" ends the mantissa like any other letter.
  const S afterMantissaE = allowExponent ? S::rsAfterE : S::rsEnd;
  switch (s) {
    case S::rsStart:
      if (c == C::rcSeparator) return S::rsSeparator;
      if (c == C::rcBlank) return S::rsStart;
      if (c == C::rcSign) return S::rsSign;
      if (c == C::rcDigit) return S::rsIntDigits;
      return S::rsError;
    case S::rsSign:
      if (c == C::rcSeparator) return S::rsSeparator;
      if (c == C::rcDigit) return S::rsIntDigits;
      return S::rsError;
    case S::rsIntDigits:
    case S::rsSeparator:
    case S::rsFracDigits:
      if (c == C::rcSeparator) return s == S::rsIntDigits ? S::rsSeparator : S::rsError;
      if (c == C::rcDigit) return s == S::rsIntDigits ? S::rsIntDigits : S::rsFracDigits;
      if (c == C::rcE) return afterMantissaE;
      // A blank, sign or other character ends the mantissa, so "12 34" scans as 12.
      return S::rsEnd;
    case S::rsAfterE:
      if (c == C::rcSign) return S::rsExpSign;
      if (c == C::rcDigit) return S::rsExpDigits;
      // "1E" followed by a letter or the end is accepted, and its dangling "E" is removed later. A
      // blank, separator or second "E" after the "E" is an error.
      if (c == C::rcOther) return S::rsEnd;
      return S::rsError;
    case S::rsExpSign:
      if (c == C::rcDigit) return S::rsExpDigits;
      if (c == C::rcOther) return S::rsEnd;
      return S::rsError;
    case S::rsExpDigits:
      return c == C::rcDigit ? S::rsExpDigits : S::rsEnd;
    default:
      // rsEnd and rsError are final and stay as they are.
      return s;
  }
}

// Exponent digits that would take the exponent beyond this are read but not
// kept: the value is out of range anyway, and the text still converts
// within the extended range (before the final clamp).
constexpr int32_t kMaxExponentText = 4200;

}  // namespace

String XmlStripBlanks(std::u16string_view text) {
  const size_t b = SkipBlanks(text, 0);
  size_t e = text.size();
  while (e > b && text[e - 1] == u' ') --e;
  return String(text.substr(b, e - b));
}

TXmlAttrStatus XmlNextAttribute(std::u16string_view text, int32_t& pos, String& name,
                                String& value) {
  name.clear();
  value.clear();
  pos = std::max(pos, 1);
  const auto len = static_cast<int32_t>(text.size());
  if (pos > len) return TXmlAttrStatus::xaNothingLeft;
  TAttrState state = TAttrState::asName;
  bool complete = false;
  // Trace of `x=1  y="a b"`: the first call returns "x" and "1" and stops just past the blank
  // after "1". The next call gathers " y" as the name, strips it to "y", and returns "a b". Text
  // that runs out before a value ends still returns xaOk with what was gathered, so "flag" gives
  // the name "flag" and an empty value.
  while (!complete && pos <= len) {
    const Char c = text[static_cast<size_t>(pos - 1)];
    ++pos;
    switch (state) {
      case TAttrState::asName:
        if (c == u'"') return TXmlAttrStatus::xaQuoteInName;
        if (c == u'=') {
          state = TAttrState::asAfterEquals;
        } else {
          name += c;
        }
        break;
      case TAttrState::asAfterEquals:
        if (c == u'"') {
          state = TAttrState::asQuoted;
        } else if (c == u'=') {
          return TXmlAttrStatus::xaEqualsTwice;
        } else if (c != u' ') {
          state = TAttrState::asPlain;
          value += c;
        }
        break;
      case TAttrState::asQuoted:
        if (c == u'"') {
          complete = true;
        } else {
          value += c;
        }
        break;
      case TAttrState::asPlain:
        // A quote also ends a plain value, and it is consumed with it.
        if (c == u' ' || c == u'"') {
          complete = true;
        } else if (c == u'=') {
          return TXmlAttrStatus::xaEqualsInValue;
        } else {
          value += c;
        }
        break;
    }
  }
  // The blank that separates attributes ends up at the start of the next name, so the name is
  // stripped.
  name = XmlStripBlanks(name);
  return TXmlAttrStatus::xaOk;
}

String XmlAttributeValue(std::u16string_view text, std::u16string_view name) {
  const String wanted(name);
  int32_t pos = 1;
  String n, v;
  // The walk stops at the first status other than xaOk, so an attribute after a malformed one is
  // never found. The first match wins.
  while (XmlNextAttribute(text, pos, n, v) == TXmlAttrStatus::xaOk) {
    if (SameText(n, wanted)) return v;
  }
  return String();
}

int32_t XmlScanInt(std::u16string_view value) {
  size_t i = SkipBlanks(value, 0);
  bool negative = false;
  if (i < value.size() && (value[i] == u'+' || value[i] == u'-')) negative = value[i++] == u'-';
  // A negative value may reach 2^31, so "-2147483648" is exact. Larger magnitudes stop at
  // 2147483647 or -2147483648.
  const int64_t limit = negative ? int64_t{INT32_MAX} + 1 : int64_t{INT32_MAX};
  int64_t acc = 0;
  for (; i < value.size() && IsDigit(value[i]); ++i) {
    // Keeping acc at or below 2^31 means acc * 10 never overflows 64 bits. The first non-digit
    // ends the scan, so "12ab" gives 12 and "" gives 0.
    acc = std::min(acc * 10 + (value[i] - u'0'), limit);
  }
  return static_cast<int32_t>(negative ? -acc : acc);
}

bool XmlScanBool(std::u16string_view value) {
  // Only a value of exactly 1 is true, so "-1", "TRUE" and "YES" all read as false.
  return XmlScanInt(value) == 1;
}

Extended detail::RealFromScannedText(String text) {
  const size_t e = text.find(u'E');
  const std::u16string_view mantissa = std::u16string_view(text).substr(0, e);
  // A separator without digits (".", "-.E5") is a zero mantissa; its text
  // would not convert and pass for an overflow below.
  if (std::none_of(mantissa.begin(), mantissa.end(), IsDigit)) return 0;
  // A dangling exponent ("1E", "1E-") has no digits; the mantissa stands.
  if (e != String::npos &&
      !std::any_of(text.begin() + static_cast<std::ptrdiff_t>(e), text.end(), IsDigit)) {
    text.resize(e);
  }
  // A trailing separator, as in "5.", gets a "0" so that the text converts.
  if (text.back() == u'.') text += u'0';
  Extended v = 0;
  if (!TryStrToFloat(text, v)) {
    // The collected text is well formed, so this is an overflow.
    v = text.front() == u'-' ? -uc_MaxDouble : uc_MaxDouble;
  }
  // Values that convert but exceed uc_MaxDouble in magnitude are also brought to ±uc_MaxDouble.
  return std::clamp(v, -uc_MaxDouble, uc_MaxDouble);
}

uint32_t detail::ScanHexDigits(std::u16string_view text, std::size_t pos) {
  uint32_t value = 0;
  // Stops at the first non-hex character. Arithmetic is modulo 2^32, so beyond eight digits only
  // the last eight count.
  for (int32_t d; pos < text.size() && (d = HexDigitValue(text[pos])) >= 0; ++pos) {
    value = value * 16 + static_cast<uint32_t>(d);
  }
  return value;
}

uint32_t XmlScanHex(std::u16string_view value) {
  size_t i = SkipBlanks(value, 0);
  // A "$" is skipped only as the very first character. " $FF" reaches the "$" after a blank, finds
  // no digit there, and gives 0.
  if (i == 0 && !value.empty() && value[0] == u'$') i = 1;
  return detail::ScanHexDigits(value, i);
}

int32_t XmlScanName(std::u16string_view value, std::span<const std::u16string_view> names) {
  for (size_t i = 0; i < names.size(); ++i) {
    // The match is exact, so case matters. The result is 1-based, and 0 means no match.
    if (names[i] == value) return static_cast<int32_t>(i + 1);
  }
  return 0;
}

Extended XmlScanReal(std::u16string_view value, int32_t& pos, int32_t decSepMode,
                     bool allowExponent) {
  pos = std::max(pos, 1);
  TRealState state = TRealState::rsStart;
  String text;
  int32_t exponent = 0;
  bool exponentCapped = false;
  for (;;) {
    // Past the end reads as a letter that ends or rejects the number.
    const Char c = UpCase(CharAt(value, pos, u'Z'));
    const TRealChar kind = ClassifyRealChar(c, decSepMode);
    const TRealState next = NextRealState(state, kind, allowExponent);
    // On rsEnd, pos indexes the first character not in the number, so the caller can continue from
    // there.
    if (next == TRealState::rsEnd) break;
    // On an error, pos is left at the offending character and the result is 0.
    if (next == TRealState::rsError) return 0;
    state = next;
    ++pos;
    // Leading blanks belong to the number but not to its text.
    if (kind == TRealChar::rcBlank) continue;
    if (state == TRealState::rsExpDigits) {
      const int32_t more = exponent * 10 + (c - u'0');
      // Trace of "1E99999": the exponent grows 9, 99, 999, then 9999 would exceed 4200, so that
      // digit and every later one are dropped. "1E999" converts and is then clamped. Only the
      // magnitude is counted, and the exponent's sign stays in the text.
      exponentCapped = exponentCapped || more > kMaxExponentText;
      if (exponentCapped) continue;
      exponent = more;
    }
    // A comma separator is stored as ".", so the collected text always uses a dot.
    text += kind == TRealChar::rcSeparator ? u'.' : c;
  }
  return detail::RealFromScannedText(std::move(text));
}

double XmlScanReal(std::u16string_view value) {
  int32_t pos = 1;
  // Scans from the first character with either separator and exponents allowed, narrows the result
  // to double, and discards the end position.
  return static_cast<double>(XmlScanReal(value, pos, kXmlDecSepEither, true));
}

}  // namespace qiv
