/*
 * Turns setting values into the text written in XML elements: indentation blanks, reals in
 * fixed-width scientific form through BaseFormat, hexadecimal digits masked to a digit count,
 * colors, Booleans in a chosen style, and font-style sets spelled from the xmlFontStyle table. The
 * functions keep no state and do not call each other, except XmlColorStr, which builds on
 * XmlHexStr.
 */
#include "qiv/qivbase/xml_encoding.h"

#include <algorithm>

#include "qiv/platform/text.h"
#include "qiv/qivbase/base_format.h"
#include "qiv/qivbase/xml_names.h"

namespace qiv {

namespace {

constexpr int32_t kMaxIndentation = 255;
constexpr int32_t kRealWidth = 12;

}  // namespace

String XmlIndentation(int32_t count) {
  return String(static_cast<size_t>(std::clamp(count, 1, kMaxIndentation)), u' ');
}

String XmlRealStr(double value) {
  // A negative decimals count selects the scientific notation of that width.
  return BaseFormat(value, kRealWidth, -1);
}

String XmlHexStr(uint32_t value, int32_t digits) {
  // The count is clamped before the shift, so the shift is at most 32. It is done in 64 bits
  // because shifting a 32-bit 1 by 32 is undefined. Example: 2 digits give mask 0xFF, and 0xABC
  // becomes 0xBC, written "BC".
  digits = std::clamp(digits, 1, 8);
  const uint64_t mask = (uint64_t{1} << (4 * digits)) - 1;
  return IntToHex(value & mask, digits);
}

String XmlColorStr(TColor color) {
  // The high byte is masked off first, so a system color such as FF00000F writes as "$00000F".
  return u"$" + XmlHexStr(static_cast<uint32_t>(color) & 0xFFFFFF, 6);
}

String XmlBoolStr(bool value, int32_t style) {
  static constexpr const char16_t* kStyles[][2] = {
      {u"TRUE", u"FALSE"}, {u"T", u"F"},   {u".T.", u".F."}, {u"1", u"0"},
      {u"-1", u"0"},       {u"FF", u"00"}, {u"YES", u"NO"},  {u"GOOD", u"BAD"},
  };
  // Any style outside 0..7 falls back to style 0 ("TRUE"/"FALSE") instead of indexing out of the
  // table.
  if (style < 0 || style >= static_cast<int32_t>(std::size(kStyles))) style = 0;
  return kStyles[style][value ? 0 : 1];
}

String XmlFontStyleStr(TFontStyles styles) {
  String out;
  // Walking ordinals from Low to High fixes the output order, whatever order the set was built in.
  // A blank is added only before the second and later names.
  for (int32_t s = xmlFontStyle.Low; s <= xmlFontStyle.High; ++s) {
    if (!styles.Contains(static_cast<TFontStyle>(s))) continue;
    if (!out.empty()) out += u' ';
    out += xmlFontStyle[s];
  }
  return out;
}

}  // namespace qiv
