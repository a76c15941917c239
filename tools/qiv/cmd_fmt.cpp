// qiv fmt: formats numbers from the command line with the library's number
// formatting, one result per line.
#include <iostream>
#include <string>

#include "qiv/platform/text.h"
#include "qiv/stringl/number_format.h"
#include "tools/qiv/command.h"

namespace {

void UsageFmt(std::ostream& out) {
  out << "qiv fmt NUMBER... [--width N] [--decimals N | --sci | --sig N | --auto N] [--plus]\n"
         "  --width N      field width; a negative width fills with zeros (default 0)\n"
         "  --decimals N   digits after the point (default 2)\n"
         "  --sci          scientific notation in the field (default width 12)\n"
         "  --sig N        N significant digits, fixed where it fits\n"
         "  --auto N       the shortest text with N significant digits\n"
         "  --plus         show a \"+\" before values >= 0 (fixed and --sci)\n";
}

enum class Mode { Fixed, Scientific, Significant, Auto };

struct FmtOptions {
  Mode mode = Mode::Fixed;
  int32_t width = 0;
  bool widthGiven = false;
  int32_t digits = 2;  // decimals, or significant digits for --sig and --auto
  bool plus = false;
};

bool ParseInt(const std::string& text, int32_t& value) {
  return qiv::TryStrToInt(qiv::Utf8ToString(text), value);
}

qiv::String Format(qiv::Extended v, const FmtOptions& o) {
  switch (o.mode) {
    case Mode::Significant:
      return qiv::SigDigStr(static_cast<double>(v), o.width, o.digits);
    case Mode::Auto:
      return qiv::AutoFormatData(static_cast<double>(v), o.digits);
    case Mode::Scientific: {
      const int32_t width = o.widthGiven ? o.width : 12;
      return o.plus ? qiv::strffForcePlus(v, width, qiv::kStrffScientific)
                    : qiv::strff(v, width, qiv::kStrffScientific);
    }
    default:
      return o.plus ? qiv::strffForcePlus(v, o.width, o.digits) : qiv::strff(v, o.width, o.digits);
  }
}

int RunFmt(const qiv::tool::Args& args) {
  FmtOptions o;
  std::vector<qiv::Extended> values;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool takesValue = a == "--width" || a == "--decimals" || a == "--sig" || a == "--auto";
    if (takesValue) {
      int32_t n = 0;
      if (i + 1 >= args.size() || !ParseInt(args[i + 1], n)) {
        return qiv::tool::UsageError("fmt: " + a + " needs an integer");
      }
      ++i;
      if (a == "--width") {
        o.width = n;
        o.widthGiven = true;
      } else {
        o.digits = n;
        if (a == "--sig") o.mode = Mode::Significant;
        if (a == "--auto") o.mode = Mode::Auto;
      }
    } else if (a == "--sci") {
      o.mode = Mode::Scientific;
    } else if (a == "--plus") {
      o.plus = true;
    } else if (a.rfind("--", 0) == 0) {
      return qiv::tool::UsageError("fmt: unknown option '" + a + "'");
    } else {
      qiv::Extended v = 0;
      if (!qiv::TryStrToFloat(qiv::Utf8ToString(a), v)) {
        return qiv::tool::UsageError("fmt: not a number: '" + a + "'");
      }
      values.push_back(v);
    }
  }
  if (values.empty()) return qiv::tool::UsageError("fmt: no number given");
  for (qiv::Extended v : values) std::cout << qiv::StringToUtf8(Format(v, o)) << "\n";
  return 0;
}

qiv::tool::CommandRegistrar fmtCommand{"fmt", "format numbers with the library's width rules",
                                       RunFmt, UsageFmt};

}  // namespace
