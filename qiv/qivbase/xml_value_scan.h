// qiv/qivbase/xml_value_scan.h
//
// Tolerant reading of attribute texts such as `x= 1.000E+0002 y=10` or
// `name="Arial Black" size=10`: values may be quoted or not, and malformed
// values never raise; they read as 0, empty or "no match" as each routine
// says. Positions are 1-based.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "qiv/platform/types.h"

namespace qiv {

// Text without the blanks (character 32) at both ends.
String XmlStripBlanks(std::u16string_view text);

// Outcome of reading one attribute pair.
enum class TXmlAttrStatus : uint8_t {
  xaOk,             // a pair was read
  xaQuoteInName,    // a double quote inside a name
  xaEqualsTwice,    // "=" where the value should start
  xaEqualsInValue,  // "=" inside an unquoted value
  xaNothingLeft     // the position is already beyond the text
};

// Reads the pair that starts at pos (1-based) and leaves pos just past the
// character that completed it. A name runs up to "="; a value is either
// double-quoted (blanks and "=" allowed) or plain (ended by a blank or a
// double quote); the end of the text completes any pair. The name is
// stripped of blanks at both ends. On an error name and value are partial.
TXmlAttrStatus XmlNextAttribute(std::u16string_view text, int32_t& pos, String& name,
                                String& value);

// The value of the first pair whose name equals `name` ignoring case; ""
// when there is none or a malformed pair comes first.
String XmlAttributeValue(std::u16string_view text, std::u16string_view name);

// A decimal integer: blanks skipped, one "+" or "-", then digits up to the
// first other character. No digits give 0; values beyond the 32-bit range
// give its nearest end.
int32_t XmlScanInt(std::u16string_view value);

// True exactly when the value reads as the integer 1.
bool XmlScanBool(std::u16string_view value);

// Hexadecimal digits of either case: blanks skipped, a "$" skipped when it
// is the very first character, then the digit run of detail::ScanHexDigits
// (no digits give 0, more than eight keep the last eight).
uint32_t XmlScanHex(std::u16string_view value);

// The 1-based position of the entry that equals value with exact case, or 0.
int32_t XmlScanName(std::u16string_view value, std::span<const std::u16string_view> names);

// Sets `setting` to the enumeration value whose name in `table` (an XML name
// table of xml_names.h) equals value; leaves it unchanged and returns false
// when none does.
template <typename Table, typename E>
bool XmlScanEnum(std::u16string_view value, const Table& table, E& setting) {
  const int32_t ix = XmlScanName(value, table.Items);
  if (ix == 0) return false;
  setting = static_cast<E>(ix - 1 + Table::Low);
  return true;
}

// Which characters the real scanner takes as the decimal separator.
inline constexpr int32_t kXmlDecSepDot = 1;
inline constexpr int32_t kXmlDecSepComma = 2;
inline constexpr int32_t kXmlDecSepEither = 3;

// Reads a real number starting at pos (1-based): blanks, a sign, digits, the
// decimal separator (by decSepMode: 1 ".", 2 ",", 3 either, any other value
// none), digits and, when allowExponent, "E" (either case), a sign and
// exponent digits. Leaves pos on the character that ended the number. A
// malformed number gives 0; a dangling exponent ("1E", "1E+") is ignored.
// The result is clamped to +/- uc_MaxDouble.
Extended XmlScanReal(std::u16string_view value, int32_t& pos, int32_t decSepMode,
                     bool allowExponent);
// The same from position 1 with either separator and exponents, as the
// suite's XML values are read.
double XmlScanReal(std::u16string_view value);

namespace detail {

// Accumulates hexadecimal digits of either case from text[pos] (0-based) on,
// value * 16 + digit wrapping in 32 bits, up to the first other character or
// the end. No digit gives 0. Shared by every reader of hexadecimal values.
uint32_t ScanHexDigits(std::u16string_view text, std::size_t pos);

// Converts the text a real-number scanner collected: an optional sign,
// digits with at most one ".", and an optional "E", exponent sign and
// exponent digits. No mantissa digits (".", "-.E5") give 0, a dangling "E"
// or "E-" is ignored, a final "." reads as ".0", and the result is clamped
// to +/- uc_MaxDouble (an overflow gives the nearest end).
Extended RealFromScannedText(String text);

}  // namespace detail

}  // namespace qiv
