#include "qiv/htmlsupport/html_entities.h"

#include <cstdint>
#include <string_view>

#include "qiv/platform/text.h"
#include "qiv/qivbase/language_tables.h"

namespace qiv {
namespace {

struct TXmlEntity {
  Char C;
  const char16_t* Ref;
};
constexpr TXmlEntity kXmlEntities[] = {
    {u'&', u"&amp;"}, {u'<', u"&lt;"}, {u'>', u"&gt;"}, {u'"', u"&quot;"}, {u'\'', u"&apos;"}};

bool IsSurrogate(uint32_t cp) {
  return cp >= 0xD800 && cp <= 0xDFFF;
}

String DecimalRef(uint32_t cp) {
  return u"&#" + IntToStr(cp) + u";";
}

int HexValue(Char c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The longest named reference ("&plusmn;" and the like) has 8 characters.
constexpr size_t kMaxNamedLength = 8;
// Numeric references may carry leading zeros; the search for the ";" stops
// after this many characters so that text full of "&" stays linear.
constexpr size_t kMaxReferenceLength = 32;

// Matches the reference starting at text[at] (an "&"); gives its code point
// and length, or false when there is no valid reference there.
bool MatchReference(const String& text, size_t at, uint32_t& cp, size_t& length) {
  size_t semi = std::u16string_view(text).substr(at, kMaxReferenceLength).find(u';');
  if (semi == String::npos) return false;
  semi += at;
  length = semi - at + 1;
  if (text[at + 1] == u'#') {
    size_t i = at + 2;
    const bool hex = i < semi && (text[i] == u'x' || text[i] == u'X');
    if (hex) ++i;
    if (i == semi) return false;
    uint32_t value = 0;
    for (; i < semi; ++i) {
      const int d =
          hex ? HexValue(text[i]) : (text[i] >= u'0' && text[i] <= u'9' ? text[i] - u'0' : -1);
      if (d < 0) return false;
      value = value * (hex ? 16 : 10) + static_cast<uint32_t>(d);
      if (value > 0x10FFFF) return false;  // also keeps the sum from overflowing
    }
    if (value == 0 || IsSurrogate(value)) return false;
    // The C1 range of numeric references means the code page's characters.
    cp = value >= 128 && value <= 159 ? AnsiCharToChar(static_cast<uint8_t>(value)) : value;
    return true;
  }
  if (length > kMaxNamedLength) return false;
  const String ref = text.substr(at, length);
  for (const TXmlEntity& e : kXmlEntities) {
    if (ref == e.Ref) {
      cp = e.C;
      return true;
    }
  }
  for (int c = 160; c <= 255; ++c) {
    if (HTMLLat1Entities[c].ToString() == ref) {
      cp = static_cast<uint32_t>(c);
      return true;
    }
  }
  return false;
}

}  // namespace

String AnsiToHTMLEntity(Char c) {
  for (const TXmlEntity& e : kXmlEntities)
    if (c == e.C) return e.Ref;
  if (c >= 160 && c <= 255) return HTMLLat1Entities[c].ToString();
  if (IsSurrogate(c)) return DecimalRef(0xFFFD);
  if (c > 255) return DecimalRef(c);
  return String(1, c);
}

String MakeStringHTMLCompatible(const String& text) {
  String out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const Char c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      out += DecimalRef(0x10000 + ((c - 0xD800u) << 10) + (text[i + 1] - 0xDC00u));
      ++i;
      continue;
    }
    out += AnsiToHTMLEntity(c);
  }
  return out;
}

String ResolveHTMLEntities(const String& text) {
  String out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t cp = 0;
    size_t length = 0;
    if (text[i] == u'&' && MatchReference(text, i, cp, length)) {
      AppendUtf16(out, cp);
      i += length - 1;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

Char HTMLEntityToAnsi(const String& text) {
  uint32_t cp = 0;
  size_t length = 0;
  if (text.empty() || text[0] != u'&' || !MatchReference(text, 0, cp, length)) return 0;
  if (length != text.size() || cp > 0xFFFF) return 0;
  return static_cast<Char>(cp);
}

}  // namespace qiv
