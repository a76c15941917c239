/*
 * Maps text to restricted character sets by replacing each disallowed character with "_" through
 * one shared helper, and spells out German umlauts and "ß" character by character.
 */
#include "qiv/stringl/normalizers.h"

#include <algorithm>
#include <string_view>

#include "qiv/stringl/char_classes.h"

namespace qiv {
namespace {

bool IsShortFileNameChar(Char c) {
  constexpr std::u16string_view kPunctuation = u"!#$%&'()-.@^_`{}~";
  return IsDigitLetter(c) || kPunctuation.find(c) != std::u16string_view::npos;
}

template <typename Allowed>
String ReplaceOthers(const String& text, Allowed allowed) {
  String s = text;
  // Each character the predicate rejects becomes "_"; the length never changes.
  std::replace_if(
      s.begin(), s.end(), [&](Char c) { return !allowed(c); }, u'_');
  return s;
}

}  // namespace

String ReduceStringToAZ09(const String& text) {
  return ReplaceOthers(text, [](Char c) { return IsDigitLetter(c); });
}

String ReduceStringToFN83CompliantChars(const String& text) {
  return ReplaceOthers(text, IsShortFileNameChar);
}

String ExpandDiphthongs(const String& text) {
  String out;
  // A quarter extra is only a capacity guess; each umlaut or "ß" adds one character.
  out.reserve(text.size() + text.size() / 4);
  for (size_t i = 0; i < text.size(); ++i) {
    const Char c = text[i];
    switch (c) {
      case u'µ':
        out += u'u';
        break;
      case u'ä':
        out += u"ae";
        break;
      case u'ö':
        out += u"oe";
        break;
      case u'ü':
        out += u"ue";
        break;
      case u'ß':
        out += u"ss";
        break;
      case u'Ä':
      case u'Ö':
      case u'Ü': {
        // Capitals inside an all-capital word stay all capitals.
        const bool lowerNext = i + 1 < text.size() && text[i + 1] >= u'a' && text[i + 1] <= u'z';
        out += c == u'Ä' ? u'A' : (c == u'Ö' ? u'O' : u'U');
        out += lowerNext ? u'e' : u'E';
        break;
      }
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace qiv
