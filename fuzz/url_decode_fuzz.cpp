// Decodes arbitrary text as URL text, and checks that encoding text without
// "%" and decoding it again gives the text back.
#include <cstddef>
#include <cstdint>

#include "qiv/htmlsupport/url_helpers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qiv::String text;
  for (size_t i = 0; i + 1 < size; i += 2)
    text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  const qiv::String decoded = qiv::URLDecode(text);
  if (decoded.size() > text.size()) __builtin_trap();
  qiv::String plain;
  for (const char16_t c : text)
    if (c != u'%') plain.push_back(c);
  if (qiv::URLDecode(qiv::URLEncode(plain)) != plain) __builtin_trap();
  (void)qiv::ExtractHTTPPath(text);
  return 0;
}
