// qiv/qivbase/xml_encoding.h
//
// How setting values are written into the suite's small XML elements: one
// element per line, values unquoted except where a text may hold blanks.
// Readers of these elements use qiv/qivbase/xml_element_reader.h and
// qiv/qivbase/xml_value_scan.h. Integers are written with IntToStr and texts
// unchanged (not escaped).
#pragma once

#include <cstdint>

#include "qiv/platform/graphics_types.h"
#include "qiv/platform/types.h"

namespace qiv {

// A run of blanks to start an element line: count clamped to 1..255, so 0 or
// less gives one blank.
String XmlIndentation(int32_t count);

// A real in 12-character scientific notation: a sign position (blank or
// "-"), one digit, ".", three digits, "E", the exponent sign and four
// exponent digits; 100 gives " 1.000E+0002".
String XmlRealStr(double value);

// Exactly `digits` upper-case hexadecimal digits of value, most significant
// first; higher digits are dropped. Counts above 8 are taken as 8, counts
// below 1 as 1.
String XmlHexStr(uint32_t value, int32_t digits);

// "$" and six hexadecimal digits of the low 24 bits of a color, so that blue
// is "$FF0000" and the system color FF00000F is "$00000F".
String XmlColorStr(TColor color);

// A Boolean in one of eight styles: 0 "TRUE"/"FALSE", 1 "T"/"F",
// 2 ".T."/".F.", 3 "1"/"0", 4 "-1"/"0", 5 "FF"/"00", 6 "YES"/"NO",
// 7 "GOOD"/"BAD"; any other style is taken as 0. XML values use style 3.
inline constexpr int32_t kXmlBoolStyle = 3;
// The Boolean in the given style.
String XmlBoolStr(bool value, int32_t style = kXmlBoolStyle);

// The XML name of an enumeration value from its name table (xml_names.h);
// an ordinal outside the table gives "".
template <typename Table, typename E>
String XmlNameOf(const Table& table, E value) {
  return String(table.At(value));
}

// The names of the styles present, in the order bold, italic, underline,
// strikeout, separated by one blank; the empty set gives "".
String XmlFontStyleStr(TFontStyles styles);

}  // namespace qiv
