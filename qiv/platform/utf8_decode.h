// qiv/platform/utf8_decode.h
//
// The UTF-8 decoding loop that text and file names share; they differ only in
// what stands for a malformed sequence (U+FFFD for text, the escaped bytes for
// a file name).
#pragma once

#include <cstdint>
#include <string_view>

#include "qiv/platform/text.h"
#include "qiv/platform/types.h"

namespace qiv::detail {

// Decodes utf8 into UTF-16. The well-formed prefix of a malformed sequence (at
// least one byte) is handed to onBroken(out, prefix), which appends what
// stands for it; decoding resumes after the prefix.
template <class OnBroken>
String DecodeUtf8(std::string_view utf8, OnBroken onBroken) {
  String out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    uint32_t cp = 0;
    const int len = DecodeUtf8At(utf8, i, cp);
    const std::size_t n = static_cast<std::size_t>(len > 0 ? len : -len);
    if (len > 0) {
      AppendUtf16(out, cp);
    } else {
      onBroken(out, utf8.substr(i, n));
    }
    i += n;
  }
  return out;
}

}  // namespace qiv::detail
