// Resolves character references in arbitrary UTF-16 text, and checks that
// escaping a text and resolving it again gives the text back.
#include <cstddef>
#include <cstdint>

#include "qiv/htmlsupport/html_entities.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qiv::String text;
  for (size_t i = 0; i + 1 < size; i += 2)
    text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  if (qiv::ResolveHTMLEntities(text).size() > text.size()) __builtin_trap();
  (void)qiv::HTMLEntityToAnsi(text);
  // Lone surrogates are escaped as U+FFFD, so they do not come back.
  qiv::String clean;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool high = c >= 0xD800 && c <= 0xDBFF;
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      clean.push_back(c);
      clean.push_back(text[++i]);
    } else if (c < 0xD800 || c > 0xDFFF) {
      clean.push_back(c);
    }
  }
  if (qiv::ResolveHTMLEntities(qiv::MakeStringHTMLCompatible(clean)) != clean) __builtin_trap();
  return 0;
}
