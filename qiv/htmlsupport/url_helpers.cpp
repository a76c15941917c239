/*
 * Percent-encodes reserved URL characters, decodes percent escapes and cuts the directory part
 * from an http URL; decoding runs its single pass twice.
 */
#include "qiv/htmlsupport/url_helpers.h"

#include "qiv/platform/text.h"
#include "qiv/stringl/char_classes.h"

namespace qiv {

namespace {

bool IsReservedInURL(Char c) {
  switch (c) {
    case u'!':
    case u'*':
    case u'(':
    case u')':
    case u';':
    case u':':
    case u'@':
    case u'&':
    case u'=':
    case u'+':
    case u'$':
    case u',':
    case u'/':
    case u'?':
    case u'%':
    case u'#':
    case u'[':
    case u']':
    case u' ':
      return true;
    default:
      return false;
  }
}

// c must be a hex digit, which the caller checks; OR-ing 0x20 lower-cases "A".."F", so "B" gives
// 11.
int HexValue(Char c) {
  if (c <= u'9') return c - u'0';
  return (c | 0x20) - u'a' + 10;
}

String DecodePercentOnce(const String& text) {
  String out;
  out.reserve(text.size());
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const Char c = text[i];
    // Two hex digits must follow "%": "%41" becomes "A", while "%4" or "%G1" stay as written.
    if (c == u'%' && i + 2 < n && IsHexChar(text[i + 1]) && IsHexChar(text[i + 2])) {
      out.push_back(static_cast<Char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

// Each reserved character becomes "%" and two hex digits, so a blank gives "%20".
String URLEncode(const String& text) {
  String out;
  out.reserve(text.size());
  for (const Char c : text) {
    if (IsReservedInURL(c))
      out += u"%" + IntToHex(c, 2);
    else
      out.push_back(c);
  }
  return out;
}

String URLDecode(const String& text) {
  // The two passes turn a doubly encoded "%2541" into "%41" and then into "A".
  return DecodePercentOnce(DecodePercentOnce(text));
}

String ExtractHTTPPath(const String& url) {
  size_t from = 0;
  const size_t scheme = LowerCase(url).find(u"http://");
  if (scheme != String::npos) from = scheme + 7;
  const size_t slash = url.rfind(u'/');
  if (slash == String::npos || slash < from) return String();
  return url.substr(from, slash + 1 - from);
}

}  // namespace qiv
