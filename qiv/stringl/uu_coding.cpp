#include "qiv/stringl/uu_coding.h"

#include <algorithm>

#include "qiv/platform/text.h"

namespace qiv {
namespace {

constexpr size_t kBytesPerLine = 45;

Char EncodeSix(uint32_t v) {
  v &= 63;
  return v == 0 ? u'`' : static_cast<Char>(32 + v);
}

bool IsUUChar(Char c) {
  return c >= 32 && c <= 96;
}
uint32_t DecodeSix(Char c) {
  return (c - 32u) & 63u;
}

// The line of text starting at from (0-based) without its LF or CR LF;
// next is set to the start of the following line.
String LineAt(const String& text, size_t from, size_t& next) {
  size_t end = text.find(u'\n', from);
  next = end == String::npos ? text.size() : end + 1;
  if (end == String::npos) end = text.size();
  if (end > from && text[end - 1] == u'\r') --end;
  return text.substr(from, end - from);
}

bool StartsWith(const String& s, const char16_t* prefix) {
  return s.rfind(prefix, 0) == 0;
}

// "end" alone, or followed by blanks only.
bool IsEndLine(const String& line) {
  if (!StartsWith(line, u"end")) return false;
  return std::all_of(line.begin() + 3, line.end(), [](Char c) { return c == u' '; });
}

}  // namespace

String UUEncodeStr(const String& data) {
  String out;
  out.reserve(data.size() / 3 * 4 + data.size() / kBytesPerLine * 2 + 8);
  for (size_t at = 0; at < data.size(); at += kBytesPerLine) {
    const size_t n = std::min(kBytesPerLine, data.size() - at);
    out.push_back(EncodeSix(static_cast<uint32_t>(n)));
    for (size_t i = 0; i < n; i += 3) {
      uint32_t group = 0;
      for (size_t k = 0; k < 3; ++k) {
        const uint32_t b = at + i + k < at + n ? (data[at + i + k] & 0xFFu) : 0;
        group = (group << 8) | b;
      }
      for (int shift = 18; shift >= 0; shift -= 6) out.push_back(EncodeSix(group >> shift));
    }
    out.push_back(u'\n');
  }
  out += u"`\n";
  return out;
}

bool TryUUDecodeStr(const String& text, bool wholeFile, String& data, String& problem) {
  data.clear();
  problem.clear();
  size_t pos = 0;
  size_t next = 0;
  int32_t lineNo = 0;
  // Data start after a "begin " line; without one, at the first line.
  bool begun = false;
  for (size_t p = 0; p < text.size(); p = next) {
    ++lineNo;
    if (StartsWith(LineAt(text, p, next), u"begin ")) {
      begun = true;
      pos = next;
      break;
    }
  }
  if (!begun) {
    if (wholeFile) {
      problem = u"no begin line";
      return false;
    }
    lineNo = 0;
  }
  bool ended = false;
  for (; pos < text.size() && !ended; pos = next) {
    ++lineNo;
    const String line = LineAt(text, pos, next);
    if (IsEndLine(line)) break;
    if (line.empty() || DecodeSix(line[0]) == 0) {
      // A zero-length line closes the data; a whole file still needs "end".
      if (IsUUChar(line.empty() ? u' ' : line[0])) {
        ended = true;
        continue;
      }
    }
    if (!IsUUChar(line[0])) {
      problem = u"line " + IntToStr(lineNo) + u": not a uuencoded line";
      return false;
    }
    const size_t n = DecodeSix(line[0]);
    const size_t needed = (n + 2) / 3 * 4;
    if (line.size() < 1 + needed) {
      problem = u"line " + IntToStr(lineNo) + u": shorter than its length character says";
      return false;
    }
    for (size_t i = 1; i <= needed; ++i) {
      if (!IsUUChar(line[i])) {
        problem = u"line " + IntToStr(lineNo) + u": character outside the uuencode alphabet";
        return false;
      }
    }
    size_t produced = 0;
    for (size_t i = 1; i + 3 <= needed; i += 4) {
      const uint32_t group = DecodeSix(line[i]) << 18 | DecodeSix(line[i + 1]) << 12 |
                             DecodeSix(line[i + 2]) << 6 | DecodeSix(line[i + 3]);
      for (int shift = 16; shift >= 0 && produced < n; shift -= 8, ++produced)
        data.push_back(static_cast<Char>((group >> shift) & 0xFF));
    }
  }
  if (wholeFile) {
    // After the zero-length line only the "end" line may follow.
    for (; pos < text.size(); pos = next) {
      const String line = LineAt(text, pos, next);
      if (IsEndLine(line)) return true;
      if (!line.empty()) break;
    }
    problem = u"no end line";
    return false;
  }
  return true;
}

String UUDecodeStr(const String& text) {
  String data, problem;
  return TryUUDecodeStr(text, false, data, problem) ? data : String();
}

}  // namespace qiv
