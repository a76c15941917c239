// Formats a column of measurements the way the suite's tables show them:
// fixed fields of one width, scientific fields that keep their width, and
// texts cut to a number of significant digits.
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "qiv/qiv.h"

namespace {

void Show(const char* label, const qiv::String& text) {
  std::printf("%-32s[%s]\n", label, qiv::StringToUtf8(text).c_str());
}

}  // namespace

int main() {
  qiv::Initialize();

  // strff: width 10 with 3 decimals; the field grows rather than cut digits.
  const std::vector<double> values = {3.14159, -2.5, 1234567.891, 0.0004};
  for (double v : values) {
    char label[32];
    std::snprintf(label, sizeof label, "strff(%.10g, 10, 3)", v);
    Show(label, qiv::strff(v, 10, 3));
  }

  // Decimals -2 asks for scientific text exactly as wide as the field.
  Show("strff(6.02e23, 10, -2)", qiv::strff(6.02214076e23, 10, qiv::kStrffScientific));
  // A negative width fills with zeros, and the plus sign takes a fill place.
  Show("strff(-3.5, -8, 2)", qiv::strff(-3.5, -8, 2));
  Show("strffForcePlus(3.5, -8, 2)", qiv::strffForcePlus(3.5, -8, 2));

  // FormatData keeps fixed text while the value fits nine digits and turns
  // scientific outside that range (width + 6 characters).
  Show("FormatData(0.25, 8, 3)", qiv::FormatData(0.25, 8, 3));
  Show("FormatData(1.5e12, 8, 3)", qiv::FormatData(1.5e12, 8, 3));

  // Significant digits: fixed where it fits, scientific otherwise.
  Show("SigDigStr(1234.5678, 12, 4)", qiv::SigDigStr(1234.5678, 12, 4));
  Show("SigDigStr(1.2345e-5, 12, 4)", qiv::SigDigStr(0.000012345, 12, 4));
  Show("AutoFormatData(2/3, 5)", qiv::AutoFormatData(2.0 / 3.0, 5));
  Show("AutoFormatData(123456789, 5)", qiv::AutoFormatData(123456789.0, 5));

  // Values that are not numbers still give text of the field's width.
  Show("strff(inf, 8, 2)", qiv::strff(std::numeric_limits<double>::infinity(), 8, 2));
  Show("strff(nan, 8, 2)", qiv::strff(std::nan(""), 8, 2));

  qiv::Finalize();
  return 0;
}
