// qiv fmt: formats numbers from the command line with the library's number
// formatting, one result per line.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "qiv/platform/text.h"
#include "qiv/stringl/number_format.h"
#include "tools/qiv/command.h"

namespace {

void UsageFmt(std::ostream& out) {
  out << "Usage: qiv fmt [OPTIONS] NUMBER...\n"
         "  Formats each number with the library's width rules, one per line.\n"
         "  NUMBER is a decimal number, inf, -inf or nan.\n"
         "  --width N      field width, -255..255; a negative width fills with zeros\n"
         "                 (default 0)\n"
         "  --decimals N   digits after the point, 0..253 (default 2)\n"
         "  --sci          scientific notation in the field (default width 12)\n"
         "  --sig N        N significant digits (1..252), fixed where it fits\n"
         "  --auto N       the shortest text with N significant digits (2..16; no --width)\n"
         "  --plus         show a \"+\" before values >= 0 (fixed and --sci only)\n"
         "  --lossy        print results the library cannot show in full (a text cut at\n"
         "                 255 characters, asterisks for an exponent of three or more\n"
         "                 digits) with a warning, instead of refusing them\n"
         "  The library's texts hold at most 255 characters, and scientific notation\n"
         "  shows two exponent digits: a number beyond that is refused (exit 2).\n"
         "Examples:\n  qiv fmt --width 10 --decimals 3 3.14159   # '     3.142'\n"
         "  qiv fmt --sci 6.02214076e23              # ' 6.02214E+23'\n"
         "  qiv fmt --lossy --sci 1e200              # '************', with a warning\n";
}

enum class Mode { Fixed, Scientific, Significant, Auto };

struct FmtOptions {
  Mode mode = Mode::Fixed;
  int32_t width = 0;
  bool widthGiven = false;
  bool decimalsGiven = false;
  int32_t digits = 2;  // decimals, or significant digits for --sig and --auto
  bool plus = false;
  bool lossy = false;
};

// The longest text the library's formatter gives; longer ones are cut.
constexpr size_t kMaxText = 255;

// The ranges of the options: a width or digit count beyond them can only give
// a text longer than the library holds (the library would cap them unseen);
// --auto takes 2..16 digits and would clamp others.
std::string OutOfRange(const std::string& option, int32_t n) {
  if (option == "--width" && (n < -255 || n > 255)) return "--width takes -255..255";
  if (option == "--decimals" && (n < 0 || n > 253))
    return "--decimals takes 0..253 (--sci gives scientific notation)";
  if (option == "--sig" && (n < 1 || n > 252)) return "--sig takes 1..252 significant digits";
  if (option == "--auto" && (n < 2 || n > 16)) return "--auto takes 2..16 significant digits";
  return "";
}

// Why the formatted text of v is not v in full, or "" when it is. A fixed
// text longer than the formatter's limit comes back cut, or as asterisks;
// scientific notation turns an exponent of three or more digits into
// asterisks.
std::string Loss(qiv::Extended v, const qiv::String& text, bool fixed, int32_t decimals) {
  if (fixed && std::isfinite(v)) {
    const int full = std::snprintf(nullptr, 0, "%.*Lf", static_cast<int>(decimals), v);
    if (full > static_cast<int>(kMaxText))
      return "its text would have " + std::to_string(full) + " characters, more than the 255 " +
             "the library holds (--sci shows it; --lossy prints it cut)";
  }
  const size_t first = text.find_first_not_of(u' ');
  if (first != qiv::String::npos && text.find_first_not_of(u'*', first) == qiv::String::npos)
    return "its exponent has more than two digits, which the field cannot show (--lossy prints "
           "the asterisks)";
  return "";
}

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
  std::vector<std::string> texts;
  qiv::tool::ArgWalker w(args);
  while (w.Next()) {
    const std::string& a = w.Current();
    const bool takesValue = a == "--width" || a == "--decimals" || a == "--sig" || a == "--auto";
    if (w.IsOption() && takesValue) {
      std::string text;
      int32_t n = 0;
      if (!w.TakeValue(text) || !ParseInt(text, n))
        return qiv::tool::UsageError("fmt", a + " needs an integer");
      if (const std::string why = OutOfRange(a, n); !why.empty())
        return qiv::tool::UsageError("fmt", why);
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
    } else if (w.IsOption() && a == "--lossy") {
      o.lossy = true;
    } else {
      // "-5" reads as a number, not as an option.
      qiv::Extended v = 0;
      if (!ParseValue(a, v)) {
        return w.IsOption() && !std::isdigit(static_cast<unsigned char>(a[1])) && a[1] != '.'
                   ? qiv::tool::UsageError("fmt", "unknown option '" + a + "'")
                   : qiv::tool::UsageError("fmt", a + ": not a number");
      }
      values.push_back(v);
      texts.push_back(a);
    }
  }
  if (const std::string why = Conflict(o, modes); !why.empty())
    return qiv::tool::UsageError("fmt", why);
  if (values.empty()) return qiv::tool::UsageError("fmt", "no number given");
  // Every result is checked before anything is printed, so that a refusal
  // leaves no partial output.
  std::vector<qiv::String> results;
  size_t lossy = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    const qiv::Extended v = values[i];
    // --sig and --auto work on doubles: a finite number beyond their range
    // would turn into infinity.
    const bool toDouble = o.mode == Mode::Significant || o.mode == Mode::Auto;
    if (toDouble && std::isfinite(v) && !std::isfinite(static_cast<double>(v)))
      return qiv::tool::Fail("fmt", texts[i] + ": lies beyond the range of --sig and --auto");
    results.push_back(Format(v, o));
    const std::string why = Loss(v, results.back(), o.mode == Mode::Fixed, o.digits);
    if (why.empty()) continue;
    if (!o.lossy) return qiv::tool::Fail("fmt", texts[i] + ": " + why);
    ++lossy;
  }
  if (lossy > 0)
    qiv::tool::Warn("fmt", std::to_string(lossy) + " number(s) shown cut or as asterisks");
  for (const qiv::String& r : results) std::cout << qiv::StringToUtf8(r) << "\n";
  return 0;
}

qiv::tool::CommandRegistrar fmtCommand{"fmt", "format numbers with the library's width rules",
                                       RunFmt, UsageFmt};

}  // namespace
