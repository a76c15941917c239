// qiv label: writes a chart text label as its XML element, or reads one back
// from a file and prints every setting it holds.
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "qiv/platform/file_utils.h"
#include "qiv/platform/text.h"
#include "qiv/platform/text_file.h"
#include "qiv/qivbase/text_label.h"
#include "qiv/qivbase/xml_encoding.h"
#include "qiv/qivbase/xml_names.h"
#include "qiv/qivbase/xml_value_scan.h"
#include "tools/qiv/command.h"

namespace {

// The subcommand name that every UsageError and Fail call here receives, so that messages name
// "label".
constexpr const char* kSub = "label";

// The help text handed to the registrar at the end of the file; its defaults (indent 2, layer 1,
// position 100,10) should stay in step with LabelOptions and the label's own defaults.
void UsageLabel(std::ostream& out) {
  out << "Usage: qiv label --write FILE [--append] [SETTINGS] [--id ID] [--indent N]\n"
         "       qiv label --read FILE [--id ID]\n"
         "  Writes a chart text label as a custtextlbl XML element to FILE (\"-\" for\n"
         "  standard output), or reads the first label (or the one named ID) from FILE\n"
         "  (\"-\" for standard input) and prints its settings. Exit status 1 when FILE\n"
         "  holds no complete label with that ID.\n"
         "  --append            add the label to FILE (no XML declaration)\n"
         "  --id ID             the label's identifier (written: default empty)\n"
         "  --indent N          blanks before each line, 1..255 (default 2)\n"
         "  --lossy             round positions to the four significant digits the\n"
         "                      file keeps instead of failing\n"
         "Settings (colors are six hexadecimal digits blue-green-red, as in the file):\n"
         "  --caption TEXT      the caption; line feeds allowed, no '<' or '>'\n"
         "  --pos X,Y           the reference point (default 100,10)\n"
         "  --layer N           drawing layer 1..16 (default 1)\n"
         "  --shadow DX,DY      shadow offset in pixels (default 0,0)\n"
         "  --border C, --background C, --shadow-color C\n"
         "  --transparent, --hidden\n"
         "  --align left|right|center, --valign top|center|bottom\n"
         "  --attach none|x|y|both\n"
         "  --style off|simple|box|underline|shadow\n"
         "  --font NAME, --font-size N, --font-color C\n"
         "  --font-style LIST   comma-separated bold, italic, underline, strikeout\n"
         "Example:\n"
         "  qiv label --write chart.xml --caption 'Peak 1' --pos 12.5,-3 --style box --id p1\n"
         "  qiv label --read chart.xml --id p1\n";
}

// Names accepted on the command line, in the order of the enumerations.
constexpr std::string_view kAlignNames[] = {"left", "right", "center"};
constexpr std::string_view kVAlignNames[] = {"top", "center", "bottom"};
constexpr std::string_view kAttachNames[] = {"none", "x", "y", "both"};
constexpr std::string_view kStyleNames[] = {"off", "simple", "box", "underline", "shadow"};
// This table both parses --font-style items and, in PrintLabel, turns each contained style back
// into its name, so index i must equal the TFontStyle value.
constexpr std::string_view kFontStyleNames[] = {"bold", "italic", "underline", "strikeout"};

// Exact, case-sensitive search; on a match the index becomes the enumeration value ("center" in
// kVAlignNames gives 1). On no match, value is left untouched.
template <typename E, size_t N>
bool ParseName(const std::string& text, const std::string_view (&names)[N], E& value) {
  for (size_t i = 0; i < N; ++i) {
    if (text == names[i]) {
      value = static_cast<E>(i);
      return true;
    }
  }
  return false;
}

// Hands the enumeration value named by text to set and returns -1, or
// reports the names the option takes and returns the usage status.
template <typename E, size_t N, typename Set>
int SetByName(const std::string& option, const std::string& text,
              const std::string_view (&names)[N], Set set) {
  // Zero-initialised, and passed to set only when ParseName succeeds.
  E value{};
  if (ParseName(text, names, value)) {
    set(value);
    return -1;
  }
  // Builds the list for the message: with kAlignNames, i=1 adds ", " and i=2 (the last) adds " or
  // ", giving "left, right or center".
  std::string list;
  for (size_t i = 0; i < N; ++i) {
    if (i > 0) list += i + 1 == N ? " or " : ", ";
    list += names[i];
  }
  // A non-negative status, which ApplySetting returns as is.
  return qiv::tool::UsageError(kSub, option + " needs " + list);
}

// Goes through the library's String, so it accepts whatever TryStrToInt accepts.
bool ParseInt(const std::string& text, int32_t& value) {
  return qiv::TryStrToInt(qiv::Utf8ToString(text), value);
}

bool ParseReal(const std::string& text, double& value) {
  return qiv::TryStrToFloat(qiv::Utf8ToString(text), value);
}

template <typename T, typename Parse>
bool ParsePair(const std::string& text, T& x, T& y, Parse parse) {
  // Splits at the first comma only: "12.5,-3" gives "12.5" and "-3", while "1,2,3" hands "2,3" to
  // parse for y. No comma means failure.
  const size_t comma = text.find(',');
  return comma != std::string::npos && parse(text.substr(0, comma), x) &&
         parse(text.substr(comma + 1), y);
}

// Accepts an optional leading '$' and then one to six hexadecimal digits filling the whole text.
// "$FF" gives 0xFF; "$" alone, "0x12" or seven digits are refused.
bool ParseColor(std::string text, qiv::TColor& color) {
  if (!text.empty() && text[0] == '$') text.erase(0, 1);
  uint32_t v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v, 16);
  if (text.empty() || text.size() > 6 || r.ec != std::errc() || r.ptr != text.data() + text.size())
    return false;
  color = static_cast<qiv::TColor>(v);
  return true;
}

// Splits on commas. Because the loop runs while start <= size, an empty text or a trailing comma
// yields an empty item, which fails. "bold,italic": the first pass takes 0..4, the second 5..11,
// then start is 12 and the loop stops. A repeated name is simply included again.
bool ParseFontStyles(const std::string& text, qiv::TFontStyles& styles) {
  styles = {};
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    qiv::TFontStyle s{};
    if (!ParseName(text.substr(start, end - start), kFontStyleNames, s)) return false;
    styles.Include(s);
    start = end + 1;
  }
  return true;
}

// Checks that text survives the label's file: every character in
// Windows-1252, none of `forbidden`, and control characters only where
// allowed. Returns an empty string or what is wrong.
std::string CheckText(const std::string& what, const qiv::String& text,
                      std::u16string_view forbidden, bool lineFeeds) {
  // Reports only the first fault. Positions count from 1 over the string's 16-bit units.
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const std::string at = what + ": character " + std::to_string(i + 1) + " ";
    // A character that does not come back unchanged from the round trip through the ANSI
    // conversion cannot be kept.
    if (qiv::AnsiCharToChar(qiv::CharToAnsiChar(c)) != c) return at + "is not in Windows-1252";
    if (forbidden.find(c) != std::u16string_view::npos)
      return at + "('" + qiv::StringToUtf8(qiv::String(1, c)) + "') cannot be stored in the file";
    // Line feeds pass only when lineFeeds is set, as it is for --caption.
    if (c < u' ' && !(lineFeeds && c == u'\n')) return at + "is a control character";
  }
  return "";
}

// The options that are not label settings. indentGiven and settingsGiven let RunLabel refuse
// write-only options together with --read.
struct LabelOptions {
  std::string writeFile, readFile, id;
  bool append = false, lossy = false, indentGiven = false, settingsGiven = false;
  int32_t indent = 2;
};

// Applies one setting option to the label; -1 when it was one, else the exit
// status (2 for a bad value), or 0 when the option is not a setting.
int ApplySetting(qiv::tool::ArgWalker& w, qiv::TCustomTextLabel& l, bool lossy) {
  const std::string a = w.Current();
  auto bad = [&a](const std::string& why) { return qiv::tool::UsageError(kSub, a + " " + why); };
  // The two flags without a value can only switch transparency on and visibility off.
  if (a == "--transparent") {
    l.SetTxtLblTranspar(true);
    return -1;
  }
  if (a == "--hidden") {
    l.SetTxtLblVisible(false);
    return -1;
  }
  // Any option outside this list and the two flags returns 0, which RunLabel reports as unknown.
  static constexpr std::string_view kValued[] = {
      "--caption",    "--pos",          "--layer",     "--shadow",     "--border",
      "--background", "--shadow-color", "--align",     "--valign",     "--attach",
      "--style",      "--font",         "--font-size", "--font-color", "--font-style"};
  bool valued = false;
  for (std::string_view v : kValued) valued = valued || a == v;
  if (!valued) return 0;
  std::string v;
  // A missing value returns the usage status through bad.
  if (!w.TakeValue(v)) return bad("needs a value");
  if (a == "--caption") {
    const qiv::String caption = qiv::Utf8ToString(v);
    if (const std::string why = CheckText("--caption", caption, u"<>", true); !why.empty())
      return qiv::tool::Fail(kSub, why);
    l.SetTxtLblCaption(caption);
  } else if (a == "--pos") {
    double x = 0, y = 0;
    if (!ParsePair(v, x, y, ParseReal)) return bad("needs X,Y");
    // Each coordinate is formatted the way the file writes it and scanned back. Both are checked
    // before either is set, so a refused --pos leaves the label unchanged. With --lossy the
    // unrounded values are stored, and the rounding happens when the file is written.
    for (double c : {x, y}) {
      // The file keeps four significant digits; say so rather than round silently.
      const double stored = qiv::XmlScanReal(qiv::XmlRealStr(c));
      if (stored != c && !lossy)
        return qiv::tool::Fail(kSub,
                               "--pos: " + v + " would be stored as " +
                                   qiv::StringToUtf8(qiv::XmlStripBlanks(qiv::XmlRealStr(c))) +
                                   " (--lossy rounds)");
    }
    l.SetTxtLblPosX(x);
    l.SetTxtLblPosY(y);
  } else if (a == "--layer") {
    int32_t n = 0;
    // Out-of-range layers are refused here, not clamped.
    if (!ParseInt(v, n) || n < 1 || n > 16) return bad("needs a layer of 1 to 16");
    l.SetTxtLblLayer(n);
  } else if (a == "--shadow") {
    int32_t dx = 0, dy = 0;
    if (!ParsePair(v, dx, dy, ParseInt)) return bad("needs DX,DY");
    l.SetTxtLblShadowDx(dx);
    l.SetTxtLblShadowDy(dy);
  } else if (a == "--border" || a == "--background" || a == "--shadow-color" ||
             a == "--font-color") {
    // One parsing path serves all four color options; exactly one of the tests below matches.
    qiv::TColor c = 0;
    if (!ParseColor(v, c)) return bad("needs six hexadecimal digits");
    if (a == "--border") l.SetTxtLblColorBrd(c);
    if (a == "--background") l.SetTxtLblColorBkg(c);
    if (a == "--shadow-color") l.SetTxtLblColorShadow(c);
    if (a == "--font-color") l.Font()->SetColor(c);
  } else if (a == "--align") {
    // The enumeration options return SetByName's status directly: -1 once set, the usage status
    // for an unknown name.
    return SetByName<qiv::TAlignment>(a, v, kAlignNames, [&l](auto x) { l.SetTxtLblAlignment(x); });
  } else if (a == "--valign") {
    return SetByName<qiv::TVerticalAlignment>(a, v, kVAlignNames,
                                              [&l](auto x) { l.SetTxtLblVertAlignment(x); });
  } else if (a == "--attach") {
    return SetByName<qiv::TTxtLblAttachMode>(a, v, kAttachNames,
                                             [&l](auto x) { l.SetTxtLblScreenPos(x); });
  } else if (a == "--style") {
    return SetByName<qiv::TTxtLblMode>(a, v, kStyleNames, [&l](auto x) { l.SetTxtLblMode(x); });
  } else if (a == "--font") {
    const qiv::String name = qiv::Utf8ToString(v);
    // Like --id, a font name refuses double quotes as well as angle brackets, and it takes no line
    // feeds.
    if (const std::string why = CheckText("--font", name, u"\"<>", false); !why.empty())
      return qiv::tool::Fail(kSub, why);
    l.Font()->SetName(name);
  } else if (a == "--font-size") {
    int32_t n = 0;
    if (!ParseInt(v, n)) return bad("needs an integer");
    l.Font()->SetSize(n);
  } else if (a == "--font-style") {
    qiv::TFontStyles s;
    // An empty list or an empty item between commas is refused.
    if (!ParseFontStyles(v, s)) return bad("needs bold, italic, underline or strikeout");
    l.Font()->SetStyle(s);
  }
  // Reached by every branch that stored its value.
  return -1;
}

// A scratch folder for the text file the label reads or writes; removed with
// its contents when the run ends.
class ScratchFile {
 public:
  // The folder is made on construction, and Name always points at the same file inside it.
  ScratchFile() : FDir(qiv::CreateTempDirectory(u"qiv_label_")) {}
  ~ScratchFile() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(qiv::StringToUtf8(FDir), ec);
  }
  // Copying is deleted so that only one object ever removes the folder.
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  qiv::String Name() const { return FDir + u"/label.xml"; }

 private:
  qiv::String FDir;
};

// The label goes through the library's XML writer into the scratch file, and those bytes are then
// written to FILE. The writer is told to add the declaration only without --append. Exceptions
// from the writer are caught by RunLabel.
int WriteLabel(qiv::TCustomTextLabel& l, const LabelOptions& o) {
  const qiv::String id = qiv::Utf8ToString(o.id);
  if (const std::string why = CheckText("--id", id, u"\"<>", false); !why.empty())
    return qiv::tool::Fail(kSub, why);
  ScratchFile scratch;
  qiv::TTextFile f(scratch.Name());
  f.Rewrite();
  l.WriteToOpenXMLFile(f, !o.append, id, o.indent);
  f.Flush();
  f.Close();
  std::string bytes, existing, error;
  if (!qiv::tool::ReadAllBytes(qiv::StringToUtf8(scratch.Name()), bytes, error))
    return qiv::tool::Fail(kSub, error);
  // With --append the current contents are read first and the whole file is rewritten as existing
  // plus new bytes. A missing file, or "-", leaves existing empty.
  if (o.append && o.writeFile != "-" && std::filesystem::exists(o.writeFile)) {
    if (!qiv::tool::ReadAllBytes(o.writeFile, existing, error)) return qiv::tool::Fail(kSub, error);
  }
  if (!qiv::tool::WriteAllBytes(o.writeFile, existing + bytes, error))
    return qiv::tool::Fail(kSub, "write error: " + error);
  return qiv::tool::kExitOk;
}

// A caption on one line: line feeds as "\n", other control characters as
// "\xHH", backslashes doubled.
std::string OneLine(const qiv::String& text) {
  // Works on UTF-8 bytes. Bytes of 128 and above are not below 32 as unsigned char, so they pass
  // through unchanged.
  std::string out;
  for (char c : qiv::StringToUtf8(text)) {
    if (c == '\n') {
      out += "\\n";
    } else if (static_cast<unsigned char>(c) < 32) {
      // A tab (9) becomes "\x" followed by 9 as two hexadecimal digits.
      out += "\\x" + qiv::StringToUtf8(qiv::XmlHexStr(static_cast<uint32_t>(c), 2));
    } else {
      // Doubling backslashes keeps a literal "\n" in the caption distinct from an escaped line
      // feed.
      if (c == '\\') out += '\\';
      out += c;
    }
  }
  return out;
}

std::string Real(double v) {
  char buf[32];
  // std::to_chars without a precision gives the shortest form that reads back exactly (12.5 prints
  // "12.5"), and 32 bytes is enough for any double.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string Hex(qiv::TColor c) {
  // Masks to the low 24 bits, so the printed six digits are in the form ParseColor accepts back.
  return qiv::StringToUtf8(qiv::XmlHexStr(static_cast<uint32_t>(c) & 0xFFFFFF, 6));
}

void PrintLabel(const qiv::TCustomTextLabel& l, std::ostream& out) {
  const qiv::TFont& font = *l.Font();
  std::string styles;
  // Styles are listed in table order and joined with commas; "none" is printed when there are
  // none.
  for (size_t i = 0; i < std::size(kFontStyleNames); ++i) {
    if (!font.Style().Contains(static_cast<qiv::TFontStyle>(i))) continue;
    if (!styles.empty()) styles += ',';
    styles += kFontStyleNames[i];
  }
  // Maps an enumeration through Ord to its command-line name; a value beyond the table prints "?".
  auto name = [](const auto& names, auto v) {
    const auto i = static_cast<size_t>(qiv::Ord(v));
    return i < std::size(names) ? std::string(names[i]) : "?";
  };
  // One "key: value" line per setting, with keys matching the option names that set them.
  out << "caption: " << OneLine(l.Caption()) << "\n"
      << "pos: " << Real(l.PosX()) << "," << Real(l.PosY()) << "\n"
      << "layer: " << l.Layer() << "\n"
      << "shadow: " << l.ShadowDx() << "," << l.ShadowDy() << "\n"
      << "border: " << Hex(l.ColorBrd()) << "\n"
      << "background: " << Hex(l.ColorBkg()) << "\n"
      << "shadow-color: " << Hex(l.ColorShadow()) << "\n"
      << "transparent: " << (l.Transparent() ? "yes" : "no") << "\n"
      << "visible: " << (l.Visible() ? "yes" : "no") << "\n"
      << "align: " << name(kAlignNames, l.Alignment()) << "\n"
      << "valign: " << name(kVAlignNames, l.VertAlignment()) << "\n"
      << "attach: " << name(kAttachNames, l.AttachMode()) << "\n"
      << "style: " << name(kStyleNames, l.Mode()) << "\n"
      << "font: " << qiv::StringToUtf8(font.Name()) << "\n"
      << "font-size: " << font.Size() << "\n"
      << "font-color: " << Hex(font.Color()) << "\n"
      << "font-style: " << (styles.empty() ? "none" : styles) << "\n";
}

// The bytes, from standard input for "-", are copied into the scratch file because the library
// reads labels from a named text file. An empty id is handed on unchanged.
int ReadLabel(const LabelOptions& o) {
  std::string bytes, error;
  if (!qiv::tool::ReadAllBytes(o.readFile, bytes, error)) return qiv::tool::Fail(kSub, error);
  ScratchFile scratch;
  if (!qiv::tool::WriteAllBytes(qiv::StringToUtf8(scratch.Name()), bytes, error))
    return qiv::tool::Fail(kSub, "write error: " + error);
  qiv::TTextFile f(scratch.Name());
  f.Reset();
  qiv::TCustomTextLabel l;
  if (!l.ReadFromOpenXMLFile(f, qiv::Utf8ToString(o.id))) {
    std::cerr << "qiv label: " << qiv::tool::ShownName(o.readFile) << ": no complete label"
              << (o.id.empty() ? "" : " with id \"" + o.id + "\"") << "\n";
    // The status the usage text gives as 1 for "no complete label".
    return qiv::tool::kExitNo;
  }
  PrintLabel(l, std::cout);
  return qiv::tool::kExitOk;
}

// Options are walked once. The --write/--read choice is checked only after the loop, so options
// may come in any order. For repeated options the last one wins.
int RunLabel(const qiv::tool::Args& args) {
  LabelOptions o;
  qiv::TCustomTextLabel l;
  // Settings are applied in order, so --lossy must be known before --pos.
  for (const std::string& a : args) o.lossy = o.lossy || a == "--lossy";
  qiv::tool::ArgWalker w(args);
  while (w.Next()) {
    const std::string& a = w.Current();
    // The command takes no operands.
    if (!w.IsOption()) return qiv::tool::UsageError(kSub, "unexpected argument '" + a + "'");
    std::string v;
    if (a == "--write" || a == "--read") {
      if (!w.TakeValue(v)) return qiv::tool::UsageError(kSub, a + " needs a file name");
      (a == "--write" ? o.writeFile : o.readFile) = v;
    } else if (a == "--id") {
      if (!w.TakeValue(o.id)) return qiv::tool::UsageError(kSub, "--id needs an identifier");
    } else if (a == "--indent") {
      // Keeps indent within 1..255 as the usage text states.
      if (!w.TakeValue(v) || !ParseInt(v, o.indent) || o.indent < 1 || o.indent > 255)
        return qiv::tool::UsageError(kSub, "--indent needs a number of 1 to 255");
      o.indentGiven = true;
    } else if (a == "--append") {
      o.append = true;
    } else if (a == "--lossy") {
      // Already recorded by the scan above.
      continue;
    } else if (const int status = ApplySetting(w, l, o.lossy); status >= 0) {
      if (status > 0) return status;
      return qiv::tool::UsageError(kSub, "unknown option '" + a + "'");
    } else {
      o.settingsGiven = true;
    }
  }
  // Refuses both modes at once, and neither.
  if (o.writeFile.empty() == o.readFile.empty())
    return qiv::tool::UsageError(kSub, "give one of --write FILE and --read FILE");
  if (!o.readFile.empty()) {
    // --id is the only option that makes sense for reading.
    if (o.settingsGiven || o.append || o.lossy || o.indentGiven)
      return qiv::tool::UsageError(kSub, "--read takes only --id");
    return ReadLabel(o);
  }
  // Only writing goes through the library's XML writer, whose qiv::Exception is turned into an
  // error status here.
  try {
    return WriteLabel(l, o);
  } catch (const qiv::Exception& e) {
    return qiv::tool::Fail(kSub, std::string("write error: ") + e.what());
  }
}

// Hands the name, summary, runner and usage printer to the tool's command registrar.
qiv::tool::CommandRegistrar reg{"label", "write a chart text label as XML or read one back",
                                RunLabel, UsageLabel};

}  // namespace
