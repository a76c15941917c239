/*
 * Converts text to escaped XML and back, writes indented documents, and reads documents as a
 * stream of nodes. TSimpleXmlWriter appends markup to FOut: each Start must be finished by Empty,
 * one of the Text calls, or Open, with Attr calls in between, and Open pushes the name that Close
 * later pops. TSimpleXmlReader steps through its document with Next, keeping the names of open
 * elements on FStack and the current tag's attributes undecoded in FAttrs. The Attribute, Text and
 * ReadElement calls decode only when asked. After an error, the reader returns xnError from then
 * on.
 */
#include "qiv/dstruct/simple_xml.h"

#include <limits>

#include "qiv/platform/text.h"

namespace qiv {

namespace {

// Control characters that XML 1.0 cannot carry are shifted into this
// private-use range (see the header).
constexpr uint32_t kControlBase = 0xE000;

// "&#x" and the code point in as few upper-case hexadecimal digits as it needs.
void AppendCharRef(std::string& out, uint32_t cp) {
  // For example, code point 0xE001 is written as "&#xE001;" and 0x7F as "&#x7F;".
  out += "&#x";
  for (Char digit : IntToHex(cp, 1)) out += static_cast<char>(digit);
  out += ';';
}

// Appends one code point below 128 in escaped form.
void AppendAscii(std::string& out, uint32_t c) {
  // Markup characters and both quotes use named entities, so the output is valid in text and in
  // attribute values with either quote. Tab, LF and CR are written as numeric references, because
  // a reader normalises raw ones in attributes and line ends.
  switch (c) {
    case '<':
      out += "&lt;";
      return;
    case '>':
      out += "&gt;";
      return;
    case '&':
      out += "&amp;";
      return;
    case '"':
      out += "&quot;";
      return;
    case '\'':
      out += "&apos;";
      return;
    case '\t':
      out += "&#9;";
      return;
    case '\n':
      out += "&#10;";
      return;
    case '\r':
      out += "&#13;";
      return;
    default:
      break;
  }
  // The remaining C0 controls move to the private-use range. For example, 0x01 becomes "&#xE001;",
  // which DecodeXml maps back to 0x01.
  if (c < 32) {
    AppendCharRef(out, kControlBase + c);
  } else if (c == 127) {
    AppendCharRef(out, c);
  } else {
    out += static_cast<char>(c);
  }
}

// These are the characters that XML 1.0 allows in a document.
bool IsXmlChar(uint32_t cp) {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
         (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

bool IsXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// One UTF-8 sequence starting at raw[i]; malformed input yields U+FFFD and
// consumes one byte.
uint32_t DecodeUtf8(std::string_view raw, size_t& i) {
  const auto b0 = static_cast<uint8_t>(raw[i]);
  int len = 0;
  uint32_t cp = 0;
  uint32_t minCp = 0;
  // The lead byte sets the sequence length and the payload bits. 0xC0, 0xC1 and bytes above 0xF4
  // are left out, since they can only start overlong or out-of-range sequences.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2, cp = b0 & 0x1F, minCp = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3, cp = b0 & 0x0F, minCp = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4, cp = b0 & 0x07, minCp = 0x10000;
  }
  // A byte that cannot lead a sequence, or a sequence cut off by the end of raw, consumes one
  // byte.
  if (len == 0 || i + len > raw.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<uint8_t>(raw[i + k]);
    // Only the lead byte is consumed, so the offending byte is read again as the start of the next
    // sequence.
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // minCp rejects overlong forms. For example, E0 80 80 decodes to 0, which is below 0x800 and
  // becomes U+FFFD. Surrogate code points are rejected as well.
  if (cp < minCp || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += len;
  return cp;
}

// Parses the reference between '&' and ';' (exclusive).
bool DecodeReference(std::string_view ref, uint32_t& cp) {
  // These are the five predefined entities; any other name is rejected.
  if (ref == "lt") return cp = '<', true;
  if (ref == "gt") return cp = '>', true;
  if (ref == "amp") return cp = '&', true;
  if (ref == "quot") return cp = '"', true;
  if (ref == "apos") return cp = '\'', true;
  if (ref.size() < 2 || ref[0] != '#') return false;
  // Only a lower-case 'x' marks hexadecimal, so "#X41" fails at the 'X'.
  const bool hex = ref[1] == 'x';
  const std::string_view digits = ref.substr(hex ? 2 : 1);
  if (digits.empty()) return false;
  uint32_t v = 0;
  for (char ch : digits) {
    uint32_t d;
    if (ch >= '0' && ch <= '9') {
      d = static_cast<uint32_t>(ch - '0');
    } else if (hex && ch >= 'a' && ch <= 'f') {
      d = static_cast<uint32_t>(ch - 'a' + 10);
    } else if (hex && ch >= 'A' && ch <= 'F') {
      d = static_cast<uint32_t>(ch - 'A' + 10);
    } else {
      return false;
    }
    v = v * (hex ? 16 : 10) + d;
    // Stopping as soon as the value passes 0x10FFFF keeps long digit strings from wrapping: the
    // largest step, 0x10FFFF * 16 + 15, still fits in 32 bits.
    if (v > 0x10FFFF) return false;
  }
  // References to characters that XML cannot carry fail, for example &#0; or &#xD800;.
  if (!IsXmlChar(v)) return false;
  cp = v;
  return true;
}

// Walks escaped character data and hands each code point to sink, which
// returns false to stop. With `entities` false (CDATA) only line ends are
// normalised.
template <typename Sink>
bool DecodeXml(std::string_view raw, bool attribute, bool entities, Sink&& sink) {
  size_t i = 0;
  while (i < raw.size()) {
    const char c = raw[i];
    uint32_t cp;
    if (c == '&' && entities) {
      const size_t semi = raw.find(';', i + 1);
      // A '&' with no ';' within the next 12 bytes fails the whole decode, and so does a bare '&'
      // in text.
      if (semi == std::string_view::npos || semi - i > 12) return false;
      if (!DecodeReference(raw.substr(i + 1, semi - i - 1), cp)) return false;
      i = semi + 1;
    } else if (c == '\r') {
      // CR and CRLF each become one LF in text, or a space in attributes. A CR written as &#13;
      // goes through the reference branch instead and survives.
      i += (i + 1 < raw.size() && raw[i + 1] == '\n') ? 2 : 1;
      cp = attribute ? ' ' : '\n';
    } else if (static_cast<uint8_t>(c) >= 0x80) {
      cp = DecodeUtf8(raw, i);
    } else {
      cp = static_cast<uint8_t>(c);
      // Raw tab and LF are normalised to spaces in attribute values.
      if (attribute && (c == '\t' || c == '\n')) cp = ' ';
      ++i;
    }
    // Tools that re-encode a document write the private-use stand-ins as
    // raw characters; they mean the same control characters.
    if (cp >= kControlBase && cp < kControlBase + 32) cp -= kControlBase;
    // The mapping above also applies to references, so "&#xE001;" yields 0x01, and so does a raw
    // U+E001.
    if (!sink(cp)) return false;
  }
  return true;
}

bool AppendAnsiChar(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
    return true;
  }
  // Code points beyond the BMP cannot be passed as one Char.
  if (cp > 0xFFFF) return false;
  const uint8_t b = CharToAnsiChar(static_cast<Char>(cp));
  // A character is accepted only if it survives the round trip through the ANSI code page. One
  // that has no ANSI byte fails the whole decode.
  if (AnsiCharToChar(b) != static_cast<Char>(cp)) return false;
  out += static_cast<char>(b);
  return true;
}

bool DecodeToString(std::string_view raw, bool attribute, bool entities, String& out) {
  return DecodeXml(raw, attribute, entities, [&out](uint32_t cp) {
    AppendUtf16(out, cp);
    return true;
  });
}

bool DecodeToAnsi(std::string_view raw, bool attribute, bool entities, std::string& out) {
  return DecodeXml(raw, attribute, entities,
                   [&out](uint32_t cp) { return AppendAnsiChar(out, cp); });
}

// Bytes of 0x80 and above are accepted, so UTF-8 names pass without being decoded.
bool IsNameChar(char c) {
  const auto b = static_cast<uint8_t>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == ':' || c == '-' || c == '.' || b >= 0x80;
}

bool IsNameStart(char c) {
  // A name cannot start with a digit, '-' or '.'.
  return IsNameChar(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.';
}

}  // namespace

void XmlAppendEscaped(std::string& out, std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t cp = text[i];
    if (cp < 0x80) {
      AppendAscii(out, cp);
      continue;
    }
    // This joins a surrogate pair. For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
    // 0x1F600.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if ((cp >= 0xD800 && cp <= 0xDFFF) || !IsXmlChar(cp)) {
      // Lone surrogates and non-XML characters such as U+FFFE become U+FFFD. Every non-ASCII
      // character is written as a reference, so the output is plain ASCII.
      cp = 0xFFFD;
    }
    AppendCharRef(out, cp);
  }
}

void XmlAppendEscapedAnsi(std::string& out, std::string_view bytes) {
  for (char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    if (b < 0x80) {
      AppendAscii(out, b);
    } else {
      // Each ANSI byte of 0x80 or above is written as a reference to its Unicode character.
      AppendCharRef(out, AnsiCharToChar(b));
    }
  }
}

bool XmlUnescape(std::string_view raw, bool attribute, String& out) {
  // On failure, out keeps whatever was decoded before the error.
  out.clear();
  return DecodeToString(raw, attribute, true, out);
}

bool XmlUnescapeAnsi(std::string_view raw, bool attribute, std::string& out) {
  out.clear();
  return DecodeToAnsi(raw, attribute, true, out);
}

bool XmlParseInt(std::string_view text, int64_t& value) {
  size_t b = 0;
  // Leading and trailing blanks are trimmed, and one sign is allowed. An empty string or a lone
  // sign fails.
  size_t e = text.size();
  while (b < e && IsXmlSpace(text[b])) ++b;
  while (e > b && IsXmlSpace(text[e - 1])) --e;
  bool negative = false;
  if (b < e && (text[b] == '+' || text[b] == '-')) negative = text[b++] == '-';
  if (b == e) return false;
  // Accumulate negatively so that the 64-bit minimum parses too.
  int64_t v = 0;
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  for (size_t i = b; i < e; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    const int d = text[i] - '0';
    // Truncation toward zero gives the limit. For v = -922337203685477580: with d = 8 the limit is
    // equal, so v becomes the minimum; with d = 9 the limit is -922337203685477579, v is below it,
    // and the parse fails.
    if (v < (kMin + d) / 10) return false;
    v = v * 10 - d;
  }
  if (!negative) {
    // "9223372036854775808" reaches the minimum but cannot be negated.
    if (v == kMin) return false;
    v = -v;
  }
  value = v;
  return true;
}

// Searches forward for a start element named rootTag whose decoded dataid equals dataID. On
// success the reader stands on that start element, ready for its content.
bool XmlFindDataSet(TSimpleXmlReader& rd, std::string_view rootTag, const String& dataID) {
  for (;;) {
    const TXmlNodeKind kind = rd.Next();
    if (kind == TXmlNodeKind::xnEnd || kind == TXmlNodeKind::xnError) return false;
    if (kind != TXmlNodeKind::xnStartElement || rd.Name() != rootTag) continue;
    String id;
    std::string_view raw;
    // An attribute that is present but fails to decode ends the search. An element without one
    // compares as an empty id.
    if (rd.RawAttribute("dataid", raw) && !rd.Attribute("dataid", id)) return false;
    if (id == dataID) return true;
    // A non-matching element is skipped whole, so same-named elements nested inside it are never
    // tested.
    if (!rd.SkipElement()) return false;
  }
}

// ---------------------------------------------------------------- writer

void TSimpleXmlWriter::Declaration() {
  FOut += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
}

void TSimpleXmlWriter::Indent() {
  // The indent is two spaces per open element.
  FOut.append(2 * FOpen.size(), ' ');
}

TSimpleXmlWriter& TSimpleXmlWriter::Start(std::string_view name) {
  Indent();
  FOut += '<';
  FOut += name;
  // Only the latest start is remembered, which is the name that EndText writes.
  FStarted.assign(name);
  return *this;
}

TSimpleXmlWriter& TSimpleXmlWriter::Attr(std::string_view name, std::u16string_view value) {
  FOut += ' ';
  FOut += name;
  FOut += "=\"";
  XmlAppendEscaped(FOut, value);
  FOut += '"';
  return *this;
}

TSimpleXmlWriter& TSimpleXmlWriter::AttrAnsi(std::string_view name, std::string_view value) {
  FOut += ' ';
  FOut += name;
  FOut += "=\"";
  XmlAppendEscapedAnsi(FOut, value);
  FOut += '"';
  return *this;
}

TSimpleXmlWriter& TSimpleXmlWriter::Attr(std::string_view name, int64_t value) {
  FOut += ' ';
  FOut += name;
  FOut += "=\"";
  FOut += std::to_string(value);
  FOut += '"';
  return *this;
}

void TSimpleXmlWriter::Empty() {
  FOut += "/>\n";
}

void TSimpleXmlWriter::EndText() {
  FOut += "</";
  FOut += FStarted;
  FOut += ">\n";
}

void TSimpleXmlWriter::Text(std::u16string_view text) {
  FOut += '>';
  XmlAppendEscaped(FOut, text);
  EndText();
}

void TSimpleXmlWriter::TextAnsi(std::string_view bytes) {
  FOut += '>';
  XmlAppendEscapedAnsi(FOut, bytes);
  EndText();
}

void TSimpleXmlWriter::Text(int64_t value) {
  FOut += '>';
  FOut += std::to_string(value);
  EndText();
}

void TSimpleXmlWriter::Open() {
  FOut += ">\n";
  // The start tag's line ends here, and the name waits on FOpen for Close.
  FOpen.push_back(FStarted);
}

void TSimpleXmlWriter::Close() {
  // Close with nothing open writes nothing.
  if (FOpen.empty()) return;
  std::string name = std::move(FOpen.back());
  FOpen.pop_back();
  // The name is popped before indenting, so the end tag lines up with its start tag.
  Indent();
  FOut += "</";
  FOut += name;
  FOut += ">\n";
}

void TSimpleXmlWriter::FlushTo(TTextFile& f) {
  // FOut is emptied after each write, so a long document can be flushed in pieces between
  // elements.
  f.WriteBytes(FOut);
  FOut.clear();
}

// ---------------------------------------------------------------- reader

TXmlNodeKind TSimpleXmlReader::Fail() {
  // Next checks for xnError first, so this state is permanent, and the name, text and attributes
  // read empty.
  FKind = TXmlNodeKind::xnError;
  FName = {};
  FText = {};
  FAttrs.clear();
  return FKind;
}

// Skips "<?...?>", "<!--...-->" and "<!...>" (with a bracketed internal
// subset) at FPos; false when the markup does not end.
bool TSimpleXmlReader::SkipMarkup() {
  const std::string_view rest = FDoc.substr(FPos);
  size_t end;
  if (rest.starts_with("<?")) {
    end = rest.find("?>", 2);
    if (end == std::string_view::npos) return false;
    FPos += end + 2;
    return true;
  }
  if (rest.starts_with("<!--")) {
    end = rest.find("-->", 4);
    if (end == std::string_view::npos) return false;
    FPos += end + 3;
    return true;
  }
  // Brackets skip a DOCTYPE internal subset, so the '>' of a declaration inside "[...]" does not
  // end the markup.
  int brackets = 0;
  for (size_t i = 2; i < rest.size(); ++i) {
    if (rest[i] == '[') {
      ++brackets;
    } else if (rest[i] == ']') {
      --brackets;
    } else if (rest[i] == '>' && brackets <= 0) {
      FPos += i + 1;
      return true;
    }
  }
  return false;
}

TXmlNodeKind TSimpleXmlReader::Next() {
  if (FKind == TXmlNodeKind::xnError) return FKind;
  FAttrs.clear();
  // After "<a/>" the start element is reported first, and this call then reports its end without
  // reading any input.
  if (FPendingEnd) {
    FPendingEnd = false;
    FName = FStack.back();
    FStack.pop_back();
    return FKind = TXmlNodeKind::xnEndElement;
  }
  for (;;) {
    if (FPos >= FDoc.size()) {
      // If the input ends while elements are still open, that is an error.
      if (!FStack.empty()) return Fail();
      return FKind = TXmlNodeKind::xnEnd;
    }
    if (FDoc[FPos] != '<') {
      const size_t lt = FDoc.find('<', FPos);
      const size_t end = lt == std::string_view::npos ? FDoc.size() : lt;
      const std::string_view text = FDoc.substr(FPos, end - FPos);
      FPos = end;
      // Text outside every element (blank lines around the root) is skipped.
      if (FStack.empty()) continue;
      FText = text;
      FTextIsCData = false;
      return FKind = TXmlNodeKind::xnText;
    }
    const std::string_view rest = FDoc.substr(FPos);
    if (rest.starts_with("<![CDATA[")) {
      const size_t end = rest.find("]]>", 9);
      // CDATA outside any element is an error; its text is taken without decoding.
      if (end == std::string_view::npos || FStack.empty()) return Fail();
      FText = rest.substr(9, end - 9);
      FTextIsCData = true;
      FPos += end + 3;
      return FKind = TXmlNodeKind::xnText;
    }
    // Processing instructions, comments and declarations are skipped wherever they occur.
    if (rest.starts_with("<?") || rest.starts_with("<!")) {
      if (!SkipMarkup()) return Fail();
      continue;
    }
    return ReadTag();
  }
}

TXmlNodeKind TSimpleXmlReader::ReadTag() {
  const size_t n = FDoc.size();
  size_t p = FPos + 1;
  const bool closing = p < n && FDoc[p] == '/';
  if (closing) ++p;
  const size_t nameStart = p;
  // A name must follow '<' or '</' directly, so "< a>" fails.
  if (p >= n || !IsNameStart(FDoc[p])) return Fail();
  while (p < n && IsNameChar(FDoc[p])) ++p;
  const std::string_view name = FDoc.substr(nameStart, p - nameStart);
  if (closing) {
    while (p < n && IsXmlSpace(FDoc[p])) ++p;
    if (p >= n || FDoc[p] != '>') return Fail();
    // An end tag must match the innermost open element.
    if (FStack.empty() || FStack.back() != name) return Fail();
    FStack.pop_back();
    FName = name;
    FPos = p + 1;
    return FKind = TXmlNodeKind::xnEndElement;
  }
  for (;;) {
    const size_t before = p;
    while (p < n && IsXmlSpace(FDoc[p])) ++p;
    if (p >= n) return Fail();
    if (FDoc[p] == '>') {
      ++p;
      break;
    }
    if (FDoc[p] == '/') {
      if (p + 1 >= n || FDoc[p + 1] != '>') return Fail();
      p += 2;
      FPendingEnd = true;
      break;
    }
    // Attributes are separated from the name and from each other by blanks.
    if (p == before || !IsNameStart(FDoc[p])) return Fail();
    const size_t an = p;
    while (p < n && IsNameChar(FDoc[p])) ++p;
    const std::string_view attrName = FDoc.substr(an, p - an);
    while (p < n && IsXmlSpace(FDoc[p])) ++p;
    if (p >= n || FDoc[p] != '=') return Fail();
    ++p;
    while (p < n && IsXmlSpace(FDoc[p])) ++p;
    if (p >= n || (FDoc[p] != '"' && FDoc[p] != '\'')) return Fail();
    const char quote = FDoc[p++];
    // The value ends at the first matching quote, so the other quote may appear inside it.
    const size_t close = FDoc.find(quote, p);
    if (close == std::string_view::npos) return Fail();
    const std::string_view value = FDoc.substr(p, close - p);
    // A raw '<' in a value fails the tag, and so does a repeated attribute name.
    if (value.find('<') != std::string_view::npos) return Fail();
    for (const TRawAttr& a : FAttrs)
      if (a.Name == attrName) return Fail();
    FAttrs.push_back({attrName, value});
    p = close + 1;
  }
  // The name stays on FStack until its end tag, or until the pending end for a self-closing tag.
  FStack.push_back(name);
  FName = name;
  FPos = p;
  return FKind = TXmlNodeKind::xnStartElement;
}

// Returns the value exactly as written, with no decoding.
bool TSimpleXmlReader::RawAttribute(std::string_view name, std::string_view& raw) const {
  for (const TRawAttr& a : FAttrs) {
    if (a.Name == name) {
      raw = a.Value;
      return true;
    }
  }
  return false;
}

bool TSimpleXmlReader::Attribute(std::string_view name, String& value) const {
  std::string_view raw;
  // The value is decoded with attribute normalisation. The call is false when the attribute is
  // missing or does not decode.
  return RawAttribute(name, raw) && XmlUnescape(raw, true, value);
}

bool TSimpleXmlReader::AttributeAnsi(std::string_view name, std::string& value) const {
  std::string_view raw;
  return RawAttribute(name, raw) && XmlUnescapeAnsi(raw, true, value);
}

bool TSimpleXmlReader::AttributeInt(std::string_view name, int64_t& value) const {
  std::string_view raw;
  return RawAttribute(name, raw) && XmlParseInt(raw, value);
}

bool TSimpleXmlReader::Text(String& value) const {
  value.clear();
  // The call is false unless the current node is text. CDATA is only normalised for line ends and
  // is not decoded.
  return FKind == TXmlNodeKind::xnText && DecodeToString(FText, false, !FTextIsCData, value);
}

bool TSimpleXmlReader::TextAnsi(std::string& value) const {
  value.clear();
  return FKind == TXmlNodeKind::xnText && DecodeToAnsi(FText, false, !FTextIsCData, value);
}

// Reads the text content of the current start element up to its end tag;
// decode(raw, isCData) appends each text node and returns false on bad text.
template <typename Decode>
bool TSimpleXmlReader::ReadElementWith(Decode&& decode) {
  // Collects consecutive text and CDATA nodes until the element ends. A child element, or the end
  // of input, gives false and leaves the reader where it stopped.
  if (FKind != TXmlNodeKind::xnStartElement) return false;
  const int32_t depth = Depth();
  for (;;) {
    switch (Next()) {
      case TXmlNodeKind::xnText:
        // Bad text puts the reader into the error state.
        if (!decode(FText, FTextIsCData)) return Fail(), false;
        break;
      case TXmlNodeKind::xnEndElement:
        // The end must leave the reader one level shallower than at the start, meaning it is this
        // element's own end tag. A self-closing element reads as empty text.
        return Depth() == depth - 1;
      default:
        return false;
    }
  }
}

bool TSimpleXmlReader::ReadElementText(String& value) {
  value.clear();
  return ReadElementWith([&value](std::string_view raw, bool cdata) {
    return DecodeToString(raw, false, !cdata, value);
  });
}

bool TSimpleXmlReader::ReadElementTextAnsi(std::string& value) {
  value.clear();
  return ReadElementWith([&value](std::string_view raw, bool cdata) {
    return DecodeToAnsi(raw, false, !cdata, value);
  });
}

bool TSimpleXmlReader::ReadElementInt(int64_t& value) {
  std::string text;
  // XmlParseInt allows blanks around the number, so "<n> 42 </n>" reads as 42.
  return ReadElementTextAnsi(text) && XmlParseInt(text, value);
}

bool TSimpleXmlReader::SkipElement() {
  if (FKind != TXmlNodeKind::xnStartElement) return false;
  const int32_t depth = Depth();
  for (;;) {
    const TXmlNodeKind k = Next();
    // Nested elements are consumed along the way, and the reader finishes on this element's end
    // tag.
    if (k == TXmlNodeKind::xnError || k == TXmlNodeKind::xnEnd) return false;
    if (k == TXmlNodeKind::xnEndElement && Depth() == depth - 1) return true;
  }
}

}  // namespace qiv
