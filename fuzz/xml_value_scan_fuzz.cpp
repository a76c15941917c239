// Feeds arbitrary bytes (one character per byte) to the attribute reader and
// the value scanners, and checks that what the scanners read writes back and
// scans to the same value.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "qiv/platform/text.h"
#include "qiv/qivbase/xml_encoding.h"
#include "qiv/qivbase/xml_names.h"
#include "qiv/qivbase/xml_value_scan.h"
#include "qiv/univconst/constants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qiv::String text =
      qiv::BytesToString(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto len = static_cast<int32_t>(text.size());

  // Every pair moves the position on; the reader always ends.
  int32_t pos = 1;
  qiv::String name, value;
  while (qiv::XmlNextAttribute(text, pos, name, value) == qiv::TXmlAttrStatus::xaOk) {
    if (pos < 2 || pos > len + 1) __builtin_trap();
    qiv::XmlScanInt(value);
    qiv::XmlScanHex(value);
    qiv::XmlScanReal(value);
    qiv::TAlignment a{};
    qiv::XmlScanEnum(value, qiv::xmlAlignment, a);
  }
  qiv::XmlAttributeValue(text, u"x");

  for (int32_t mode = 0; mode <= 4; ++mode) {
    for (bool exponent : {false, true}) {
      for (int32_t start : {1, 2, len}) {
        int32_t p = start;
        const qiv::Extended r = qiv::XmlScanReal(text, p, mode, exponent);
        if (!std::isfinite(r) || std::fabs(r) > qiv::uc_MaxDouble) __builtin_trap();
        if (p < std::max(start, 1) || p > std::max(len + 1, start)) __builtin_trap();
      }
    }
  }

  // What was scanned writes back to a text that scans to the same value.
  const int32_t i = qiv::XmlScanInt(text);
  if (qiv::XmlScanInt(qiv::IntToStr(i)) != i) __builtin_trap();
  const uint32_t h = qiv::XmlScanHex(text);
  if (qiv::XmlScanHex(qiv::XmlHexStr(h, 8)) != h) __builtin_trap();
  const double once = qiv::XmlScanReal(qiv::XmlRealStr(qiv::XmlScanReal(text)));
  if (qiv::XmlScanReal(qiv::XmlRealStr(once)) != once) __builtin_trap();
  return 0;
}
