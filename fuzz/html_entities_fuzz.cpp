// Resolves character references in arbitrary UTF-16 text (two bytes per
// character; fuzz/html_entities_fuzz.dict holds the names), and checks that
// escaping a text and resolving it again gives the text back. The first six
// bytes also make one numeric reference (decimal or hexadecimal, leading
// zeros, in the C1 range, at surrogates, beyond U+10FFFF) whose resolution is
// checked against a plain reading.
#include <cstddef>
#include <cstdint>
#include <string>

#include "qiv/htmlsupport/html_entities.h"

namespace {

void MustHold(bool condition) {
  if (!condition) __builtin_trap();
}

// Windows-1252 characters 128..159; the five undefined ones stand for
// themselves.
constexpr char16_t kC1[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                              0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void CheckNumericReference(const uint8_t* data) {
  const uint32_t raw = data[0] | (data[1] << 8) | (data[2] << 16) | (uint32_t{data[3]} << 24);
  const uint8_t kind = data[4], format = data[5];
  uint32_t v = raw;
  switch (kind % 4) {
    case 0:
      v = 128 + raw % 32;
      break;
    case 1:
      v = 0xD7F0 + raw % 0x820;  // the surrogates and their neighbours
      break;
    case 2:
      v = raw % 0x110008;
      break;
  }
  const bool hex = format & 1;
  std::string digits = hex ? "" : std::to_string(v);
  if (hex) {
    static const char* const kDigits[] = {"0123456789abcdef", "0123456789ABCDEF"};
    for (uint32_t n = v; digits.empty() || n != 0; n /= 16)
      digits.insert(digits.begin(), kDigits[(format >> 2) & 1][n % 16]);
  }
  const std::string ref = std::string("&#") + (hex ? (format & 2 ? "X" : "x") : "") +
                          std::string(format >> 3, '0') + digits + ";";
  const qiv::String text(ref.begin(), ref.end());

  // References longer than 32 characters are not looked for.
  qiv::String want = text;
  if (ref.size() <= 32 && v != 0 && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF)) {
    if (v >= 128 && v <= 159) {
      want = qiv::String(1, kC1[v - 128]);
    } else if (v > 0xFFFF) {
      want = {static_cast<char16_t>(0xD800 + ((v - 0x10000) >> 10)),
              static_cast<char16_t>(0xDC00 + ((v - 0x10000) & 0x3FF))};
    } else {
      want = qiv::String(1, static_cast<char16_t>(v));
    }
  }
  MustHold(qiv::ResolveHTMLEntities(u"a" + text + u"b") == u"a" + want + u"b");
  MustHold(qiv::HTMLEntityToAnsi(text) == (want != text && want.size() == 1 ? want[0] : 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 6) CheckNumericReference(data);
  qiv::String text;
  for (size_t i = 0; i + 1 < size; i += 2)
    text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  MustHold(qiv::ResolveHTMLEntities(text).size() <= text.size());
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
  MustHold(qiv::ResolveHTMLEntities(qiv::MakeStringHTMLCompatible(clean)) == clean);
  return 0;
}
