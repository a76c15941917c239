// Lossless file-name mapping: UTF-8 with undecodable bytes escaped as the lone
// surrogates U+DC80..U+DCFF.

#include "qiv/platform/file_names.h"

#include <cstdint>

#include "qiv/platform/text.h"
#include "qiv/platform/utf8_decode.h"

namespace qiv {
namespace {

constexpr Char kEscapeBase = 0xDC00;  // + byte value (0x80..0xFF)

bool IsEscape(Char c) {
  return c >= 0xDC80 && c <= 0xDCFF;
}

}  // namespace

String FileNameToString(std::string_view bytes) {
  // Each byte of a broken prefix is kept as its own escape; all of them are
  // 0x80 or above, since ASCII bytes always decode.
  return detail::DecodeUtf8(bytes, [](String& out, std::string_view prefix) {
    for (const char b : prefix) out += static_cast<Char>(kEscapeBase + static_cast<uint8_t>(b));
  });
}

std::string StringToFileName(const String& name) {
  std::string out;
  out.reserve(name.size());
  const std::size_t n = name.size();
  for (std::size_t i = 0; i < n; ++i) {
    const uint32_t c = name[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (name[i + 1] - 0xDC00u));
      ++i;
    } else if (IsEscape(name[i])) {
      out += static_cast<char>(c - kEscapeBase);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

String PathToString(const std::filesystem::path& path) {
  return FileNameToString(path.native());
}

std::filesystem::path StringToPath(const String& name) {
  return std::filesystem::path(StringToFileName(name));
}

bool HasEscapedBytes(const String& name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const Char c = name[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 &&
        name[i + 1] <= 0xDFFF) {
      ++i;
    } else if (IsEscape(c)) {
      return true;
    }
  }
  return false;
}

}  // namespace qiv
