#include "qiv/stringl/replacing.h"

#include <algorithm>

#include "qiv/platform/text.h"

namespace qiv {

String ReplaceCharInString(const String& text, Char oldChar, Char newChar) {
  String s = text;
  std::replace(s.begin(), s.end(), oldChar, newChar);
  return s;
}

String ReplaceStringInString(const String& text, const String& oldText, const String& newText,
                             bool ignoreCase) {
  if (oldText.empty()) return text;
  // Matches are found in (lower-cased) copies; the text between them is taken
  // from the original so that its case survives. Resuming after each match is
  // the same as resuming after the inserted text.
  const String lowered = ignoreCase ? LowerCase(text) : String();
  const String loweredOld = ignoreCase ? LowerCase(oldText) : String();
  const String& hay = ignoreCase ? lowered : text;
  const String& needle = ignoreCase ? loweredOld : oldText;
  size_t p = hay.find(needle);
  if (p == String::npos) return text;
  String out;
  out.reserve(text.size());
  size_t from = 0;
  while (p != String::npos) {
    out.append(text, from, p - from);
    out += newText;
    from = p + needle.size();
    p = hay.find(needle, from);
  }
  out.append(text, from, String::npos);
  return out;
}

String RemoveCharInString(const String& text, Char c) {
  String s = text;
  s.erase(std::remove(s.begin(), s.end(), c), s.end());
  return s;
}

String RemoveControlChars(const String& text) {
  String s = text;
  s.erase(std::remove_if(s.begin(), s.end(), [](Char c) { return c < 32; }), s.end());
  return s;
}

}  // namespace qiv
