// qiv color: reads one color in any of several notations and shows it as the
// library's color value, RGB, web hex, HSI, CMYK and gray, with the nearest
// X11 color name.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "qiv/platform/text.h"
#include "qiv/qivcolors/color_arith.h"
#include "qiv/qivcolors/color_array.h"
#include "qiv/qivcolors/color_convert.h"
#include "qiv/qivcolors/x11_colors.h"
#include "tools/qiv/command.h"

namespace {

using qiv::TColor;

// The names of X11Colors, entry for entry (alphabetical).
const char* const kX11Names[] = {
    "aliceblue",
    "antiquewhite",
    "aqua",
    "aquamarine",
    "azure",
    "beige",
    "bisque",
    "black",
    "blanchedalmond",
    "blue",
    "blueviolet",
    "brown",
    "burlywood",
    "cadetblue",
    "chartreuse",
    "chocolate",
    "coral",
    "cornflowerblue",
    "cornsilk",
    "crimson",
    "cyan",
    "darkblue",
    "darkcyan",
    "darkgoldenrod",
    "darkgray",
    "darkgreen",
    "darkkhaki",
    "darkmagenta",
    "darkolivegreen",
    "darkorange",
    "darkorchid",
    "darkred",
    "darksalmon",
    "darkseagreen",
    "darkslateblue",
    "darkslategray",
    "darkturquoise",
    "darkviolet",
    "deeppink",
    "deepskyblue",
    "dimgray",
    "dodgerblue",
    "firebrick",
    "floralwhite",
    "forestgreen",
    "fuchsia",
    "gainsboro",
    "ghostwhite",
    "gold",
    "goldenrod",
    "gray",
    "green",
    "greenyellow",
    "honeydew",
    "hotpink",
    "indianred",
    "indigo",
    "ivory",
    "khaki",
    "lavender",
    "lavenderblush",
    "lawngreen",
    "lemonchiffon",
    "lightblue",
    "lightcoral",
    "lightcyan",
    "lightgoldenrod",
    "lightgray",
    "lightgreen",
    "lightpink",
    "lightsalmon",
    "lightseagreen",
    "lightskyblue",
    "lightslateblue",
    "lightslategray",
    "lightsteelblue",
    "lightyellow",
    "lime",
    "limegreen",
    "linen",
    "magenta",
    "maroon",
    "mediumaquamarine",
    "mediumblue",
    "mediumorchid",
    "mediumpurple",
    "mediumseagreen",
    "mediumslateblue",
    "mediumspringgreen",
    "mediumturquoise",
    "mediumvioletred",
    "midnightblue",
    "mintcream",
    "mistyrose",
    "moccasin",
    "navajowhite",
    "navy",
    "oldlace",
    "olive",
    "olivedrab",
    "orange",
    "orangered",
    "orchid",
    "palegoldenrod",
    "palegreen",
    "paleturquoise",
    "palevioletred",
    "papayawhip",
    "peachpuff",
    "peru",
    "pink",
    "plum",
    "powderblue",
    "purple",
    "rebeccapurple",
    "red",
    "rosybrown",
    "royalblue",
    "saddlebrown",
    "salmon",
    "sandybrown",
    "seagreen",
    "seashell",
    "sienna",
    "silver",
    "skyblue",
    "slateblue",
    "slategray",
    "snow",
    "springgreen",
    "steelblue",
    "tan",
    "thistle",
    "tomato",
    "turquoise",
    "violet",
    "webgray",
    "webgreen",
    "webmaroon",
    "webpurple",
    "wheat",
    "white",
    "whitesmoke",
    "yellow",
    "yellowgreen",
};
static_assert(std::size(kX11Names) == qiv::X11Colors.size());

// Packs red into the low byte, green into the next and blue into the third, so for inputs in
// 0..255 the top byte is zero. Example: FromRGB(255, 99, 71) = 255 + 99*256 + 71*65536 =
// 0x004763FF. ShowColor unpacks in the same order.
TColor FromRGB(int32_t r, int32_t g, int32_t b) {
  return r + 256 * g + 65536 * b;
}

// An empty string is not hex, so a caller that strips a '#' or '$' still rejects the bare prefix.
bool IsHexDigits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// Splits "a,b,c" into exactly n numbers within lo..hi (decimals allowed when
// real is true).
bool ParseNumbers(const std::string& text, size_t n, double lo, double hi, bool real,
                  std::vector<double>& out) {
  // Each comma-separated part must be consumed whole by std::from_chars, so blanks, a leading '+',
  // an empty part ("1,,2") or a trailing comma all fail. The count is checked only after every
  // part parses, so "1,2" with n = 3 fails at the end.
  out.clear();
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    const std::string part =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    double v = 0;
    const char* end = part.data() + part.size();
    const auto r = std::from_chars(part.data(), end, v);
    // The negated range test also rejects NaN, which from_chars can read from "nan" and which
    // compares false against both bounds; "inf" fails the upper bound.
    if (part.empty() || r.ec != std::errc() || r.ptr != end || !(v >= lo && v <= hi)) return false;
    // Whole-number mode still accepts "1.0" or "1e2", since each equals its floor; "1.5" fails.
    if (!real && v != std::floor(v)) return false;
    out.push_back(v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out.size() == n;
}

// Only ASCII A-Z change, with no locale, and the length stays the same. ParseColor relies on that
// when it cuts a prefix found in the lowered text from the original text.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// An X11 color name as the table spells it: X11 takes "grey" wherever it
// takes "gray" and allows blanks between the words ("light grey" is
// "lightgray").
std::string X11Spelling(const std::string& lowerName) {
  std::string name;
  for (char c : lowerName)
    if (c != ' ') name.push_back(c);
  // Rewriting the third letter turns each "grey" into "gray" in place. The loop ends because every
  // pass removes one "grey". Example: "Light Grey" is lowered and unspaced to "lightgrey", then
  // becomes "lightgray". Only spaces are removed, not tabs.
  for (size_t at; (at = name.find("grey")) != std::string::npos;) name[at + 2] = 'a';
  return name;
}

// Reads one color; false with what was expected in `error`.
bool ParseColor(const std::string& text, TColor& color, std::string& error) {
  std::vector<double> v;
  const std::string lower = Lower(text);
  // The prefix is tested on the lowered text, so "HSI:" also matches, but the rest is cut from the
  // original text at the same offset. rfind with position 0 can only match at the start.
  auto prefixed = [&](const char* prefix, std::string& rest) {
    const std::string p = prefix;
    if (lower.rfind(p, 0) != 0) return false;
    rest = text.substr(p.size());
    return true;
  };
  std::string rest;
  if (prefixed("hsi:", rest)) {
    // ParseNumbers gets 0..360 as one range for all three numbers, then the tighter limits follow:
    // hue must stay below 360, and saturation and intensity at most 1. So "hsi:360,1,1" and
    // "hsi:0,2,0" both fail.
    if (!ParseNumbers(rest, 3, 0, 360, true, v) || v[0] >= 360 || v[1] > 1 || v[2] > 1) {
      error = "expected hsi:H,S,I with H in [0, 360) and S, I in [0, 1]";
      return false;
    }
    int32_t r, g, b;
    qiv::HSItoRGB(v[0], v[1], v[2], r, g, b);
    color = FromRGB(r, g, b);
  } else if (prefixed("cmyk:", rest)) {
    if (!ParseNumbers(rest, 4, 0, 1, true, v)) {
      error = "expected cmyk:C,M,Y,K with each in [0, 1]";
      return false;
    }
    qiv::CMYKtoCMY(v[0], v[1], v[2], v[3]);
    // CMYtoRGB writes uint8_t components, unlike the int32_t of HSItoRGB; FromRGB widens both.
    uint8_t r, g, b;
    qiv::CMYtoRGB(v[0], v[1], v[2], r, g, b);
    color = FromRGB(r, g, b);
  } else if (prefixed("gray:", rest)) {
    if (!ParseNumbers(rest, 1, 0, 255, false, v)) {
      error = "expected gray:G with G a whole number from 0 to 255";
      return false;
    }
    // The cast is exact because whole-number mode already rejected fractions.
    const auto g = static_cast<int32_t>(v[0]);
    color = FromRGB(g, g, g);
  } else if (text.find(',') != std::string::npos) {
    if (!ParseNumbers(text, 3, 0, 255, false, v)) {
      error = "expected R,G,B with whole numbers from 0 to 255";
      return false;
    }
    color =
        FromRGB(static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]), static_cast<int32_t>(v[2]));
  } else if (text.size() == 7 && text[0] == '#' && IsHexDigits(text.substr(1))) {
    // Web order: red first. The color value has blue in its high byte.
    color = qiv::ReverseRGBColor(qiv::HexStrToColor(qiv::Utf8ToString(text.substr(1))));
  } else if (!text.empty() && text[0] == '#') {
    // Any other text starting with '#' is refused here instead of falling through to the bare-hex
    // or name branches.
    error = "expected #RRGGBB with six hexadecimal digits";
    return false;
  } else if (IsHexDigits(text.substr(text.rfind('$', 0) == 0 ? 1 : 0)) &&
             text.size() <= (text[0] == '$' ? 9u : 8u)) {
    // Reached for 1 to 8 hex digits, optionally after a '$' (then up to 9 characters in all), and
    // the '$' is passed on with the digits. Because this branch comes before the name look-up,
    // text made only of hex digits is always read as a value.
    color = qiv::HexStrToColor(qiv::Utf8ToString(text));
  } else {
    // The name is compared lowered, without blanks and with grey read as gray, by a linear scan of
    // the table.
    const std::string name = X11Spelling(lower);
    for (size_t i = 0; i < std::size(kX11Names); ++i) {
      if (name == kX11Names[i]) {
        // Position i in the names table is position i in X11Colors, by the size check above.
        color = qiv::X11Colors[static_cast<int>(i)];
        return true;
      }
    }
    // Reached for everything else, including the empty string, which IsHexDigits rejects.
    error =
        "expected a color value of 1 to 8 hexadecimal digits, #RRGGBB, R,G,B, "
        "hsi:H,S,I, cmyk:C,M,Y,K, gray:G or an X11 color name";
    return false;
  }
  return true;
}

// A real with up to four decimals, trailing zeros dropped.
std::string Real(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  // Trailing zeros and then a bare point are dropped. 0.5 prints as "0.5000" and becomes "0.5"; 12
  // goes "12.0000", "12.", "12"; "0.0000" becomes "0". A tiny negative such as -0.00001 rounds to
  // "-0.0000", trims to "-0" and is returned as "0".
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

void ShowColor(TColor color, std::ostream& out) {
  // Unpacks in FromRGB's order, red in the low byte. The top byte is dropped, so a value with it
  // set shows the same components as the value without it.
  const int32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  // Eight bytes hold '#', six hex digits and the terminator.
  char web[8];
  std::snprintf(web, sizeof web, "#%02X%02X%02X", r, g, b);
  double h, s, i, c, m, y, k;
  qiv::RGBtoHSI(r, g, b, h, s, i);
  qiv::RGBtoCMY(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), c, m, y);
  qiv::CMYtoCMYK(c, m, y, k);

  // Loads every X11 color into a color array so that its nearest-color search can be used. Entries
  // are stored at positions from 1 (ix + 1), so the index returned is turned back with nearest - 1
  // when the name is printed.
  qiv::TColorArray x11(nullptr);
  x11.Resize(static_cast<int32_t>(qiv::X11Colors.size()));
  for (int32_t ix = 0; ix < x11.Size(); ++ix) x11.SetColorElem(ix + 1, qiv::X11Colors[ix]);
  double distance = 0;
  const int32_t nearest = x11.ColorToIndex(color, distance);

  out << "value  " << qiv::StringToUtf8(qiv::ColorToHexStr(color));
  if (static_cast<uint32_t>(color) >> 24) out << " (top byte ignored below)";
  out << "\nrgb    " << r << "," << g << "," << b << "\nweb    " << web << "\nhsi    " << Real(h)
      << "," << Real(s) << "," << Real(i) << "\ncmyk   " << Real(c) << "," << Real(m) << ","
      << Real(y) << "," << Real(k) << "\ngray   " << qiv::ColorToGray(color) << "\nx11    "
      << kX11Names[nearest - 1];
  // distance is 0 for an exact match, and then no distance is printed.
  if (distance > 0) out << " (distance " << Real(distance) << ")";
  out << "\n";
}

void UsageColor(std::ostream& out) {
  out << "Usage: qiv color VALUE\n"
         "Shows a color as the library's color value, RGB, web hex, HSI, CMYK and gray,\n"
         "and names the nearest X11 color. VALUE is one of:\n"
         "  00FF0000 or $FF0000   a color value in hexadecimal (blue in the high byte)\n"
         "  #0000FF               web order, red first\n"
         "  0,0,255               red, green, blue from 0 to 255\n"
         "  hsi:240,1,1           hue in degrees [0, 360), saturation and intensity in [0, 1]\n"
         "  cmyk:1,1,0,0          cyan, magenta, yellow and black in [0, 1]\n"
         "  gray:128              a gray level from 0 to 255\n"
         "  tomato                an X11 color name (case and blanks ignored; grey and\n"
         "                        gray are one: 'light grey' is lightgray)\n"
         "Example:\n  qiv color '#FF6347'   # value 004763FF ... x11 tomato\n";
}

// Any option is an error, and exactly one operand is required. On a parse failure the message
// quotes the text and what ParseColor expected, and nothing goes to stdout.
int RunColor(const qiv::tool::Args& args) {
  std::vector<std::string> operands;
  qiv::tool::ArgWalker w(args);
  while (w.Next()) {
    if (w.IsOption()) return qiv::tool::UsageError("color", "unknown option '" + w.Current() + "'");
    operands.push_back(w.Current());
  }
  if (operands.size() != 1) return qiv::tool::UsageError("color", "expected one color VALUE");
  TColor color = 0;
  std::string error;
  if (!ParseColor(operands[0], color, error))
    return qiv::tool::UsageError("color", "malformed color '" + operands[0] + "': " + error);
  ShowColor(color, std::cout);
  return qiv::tool::kExitOk;
}

// A namespace-scope object, constructed during static initialization, that hands the registrar the
// command name, summary, runner and usage printer.
qiv::tool::CommandRegistrar reg{"color", "convert a color and name the nearest X11 color", RunColor,
                                UsageColor};

}  // namespace
