// qiv fmt: formats numbers from the command line with the library's number
// formatting, one result per line.
#include <cmath>
#include <iostream>
#include <limits>
#include <string>

#include "qiv/platform/text.h"
#include "qiv/stringl/number_format.h"
#include "tools/qiv/command.h"

namespace {

void UsageFmt(std::ostream& out) {
  out << "Usage: qiv fmt [OPTIONS] NUMBER...\n"
         "  Formats each number with the library's width rules, one per line.\n"
         "  NUMBER is a decimal number, inf, -inf or nan.\n"
         "  --width N      field width; a negative width fills with zeros (default 0)\n"
         "  --decimals N   digits after the point (default 2)\n"
         "  --sci          scientific notation in the field (default width 12)\n"
         "  --sig N        N significant digits, fixed where it fits\n"
         "  --auto N       the shortest text with N significant digits (no --width)\n"
         "  --plus         show a \"+\" before values >= 0 (fixed and --sci only)\n"
         "Example:\n  qiv fmt --width 10 --decimals 3 3.14159   # '     3.142'\n";
}

enum class Mode { Fixed, Scientific, Significant, Auto };

struct FmtOptions {
  Mode mode = Mode::Fixed;
  int32_t width = 0;
  bool widthGiven = false;
  bool decimalsGiven = false;
  int32_t digits = 2;  // decimals, or significant digits for --sig and --auto
  bool plus = false;
};

bool ParseInt(const std::string& text, int32_t& value) {
  return qiv::TryStrToInt(qiv::Utf8ToString(text), value);
}

// Decimal numbers, and the words for infinity and not-a-number.
bool ParseValue(const std::string& text, qiv::Extended& v) {
  std::string word = qiv::StringToUtf8(qiv::LowerCase(qiv::Utf8ToString(text)));
  const bool negative = !word.empty() && word[0] == '-';
  if (!word.empty() && (word[0] == '-' || word[0] == '+')) word.erase(0, 1);
  if (word == "inf" || word == "infinity") {
    v = negative ? -std::numeric_limits<qiv::Extended>::infinity()
                 : std::numeric_limits<qiv::Extended>::infinity();
    return true;
  }
  if (word == "nan") {
    v = std::numeric_limits<qiv::Extended>::quiet_NaN();
    return true;
  }
  return qiv::TryStrToFloat(qiv::Utf8ToString(text), v);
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

// Refuses option sets that one formatter cannot honour, instead of dropping
// a part of them silently.
std::string Conflict(const FmtOptions& o, int modes) {
  if (modes > 1) return "--sci, --sig and --auto exclude each other";
  if (o.decimalsGiven && o.mode != Mode::Fixed) return "--decimals goes with fixed notation only";
  if (o.plus && (o.mode == Mode::Significant || o.mode == Mode::Auto))
    return "--plus goes with fixed notation and --sci only";
  if (o.widthGiven && o.mode == Mode::Auto) return "--auto takes no --width";
  return "";
}

int RunFmt(const qiv::tool::Args& args) {
  FmtOptions o;
  int modes = 0;
  std::vector<qiv::Extended> values;
  qiv::tool::ArgWalker w(args);
  while (w.Next()) {
    const std::string& a = w.Current();
    const bool takesValue = a == "--width" || a == "--decimals" || a == "--sig" || a == "--auto";
    if (w.IsOption() && takesValue) {
      std::string text;
      int32_t n = 0;
      if (!w.TakeValue(text) || !ParseInt(text, n))
        return qiv::tool::UsageError("fmt", a + " needs an integer");
      if (a == "--width") {
        o.width = n;
        o.widthGiven = true;
      } else {
        o.digits = n;
        o.decimalsGiven = o.decimalsGiven || a == "--decimals";
        if (a == "--sig") o.mode = Mode::Significant, ++modes;
        if (a == "--auto") o.mode = Mode::Auto, ++modes;
      }
    } else if (w.IsOption() && a == "--sci") {
      o.mode = Mode::Scientific;
      ++modes;
    } else if (w.IsOption() && a == "--plus") {
      o.plus = true;
    } else {
      // "-5" reads as a number, not as an option.
      qiv::Extended v = 0;
      if (!ParseValue(a, v)) {
        return w.IsOption() && !std::isdigit(static_cast<unsigned char>(a[1])) && a[1] != '.'
                   ? qiv::tool::UsageError("fmt", "unknown option '" + a + "'")
                   : qiv::tool::UsageError("fmt", "not a number: '" + a + "'");
      }
      values.push_back(v);
    }
  }
  if (const std::string why = Conflict(o, modes); !why.empty())
    return qiv::tool::UsageError("fmt", why);
  if (values.empty()) return qiv::tool::UsageError("fmt", "no number given");
  for (qiv::Extended v : values) std::cout << qiv::StringToUtf8(Format(v, o)) << "\n";
  return 0;
}

qiv::tool::CommandRegistrar fmtCommand{"fmt", "format numbers with the library's width rules",
                                       RunFmt, UsageFmt};

}  // namespace
