// Reads arbitrary bytes tag by tag with the string tag reader and checks it
// against the stream reader over the same bytes, and against itself over the
// text with characters above U+00FF in place of bytes from 0xF0 on; walks the
// tags with DetectNextTagInString, with and without an end position (which
// must find the same tag when it ends in time, else none) and from start
// positions below 1 (which count as 1); and feeds the text to the
// quoted-name parser, the parameter extractor and the line/column finder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_text.h"
#include "qiv/platform/text.h"
#include "qiv/streams/tag_reader.h"
#include "qiv/stringl/quoted_names.h"
#include "qiv/stringl/string_tag_reader.h"
#include "qiv/stringl/text_coords.h"

namespace {

void MustHold(bool condition) {
  if (!condition) __builtin_trap();
}

// The text with characters 0xF0..0xFF moved above U+00FF, as fuzz::ToText
// moves bytes.
qiv::String Widen(const qiv::String& s) {
  qiv::String out = s;
  for (qiv::Char& c : out)
    if (c >= 0xF0 && c <= 0xFF) c = static_cast<qiv::Char>(0x2000 + c);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<qiv::String> tags = {u"a", u"b", u"param", u"unknown"};
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const qiv::String text = qiv::BytesToString(bytes);
  const qiv::String wide = qiv::fuzz::ToText(data, size);
  const auto len = static_cast<int32_t>(text.size());

  qiv::TStringStream stream{bytes};
  int32_t position = 1, widePosition = 1;
  qiv::String sa, sc, ta, tc, wa, wc;
  for (int i = 0; i < 1000 && position <= len; ++i) {
    const int32_t before = position;
    // Positions below 1 count as 1.
    if (i == 0 && size > 0) position = 1 - data[0];
    const int32_t ix = qiv::ReadNextTagInString(text, position, tags, sa, sc);
    MustHold(qiv::ReadNextTagInStream(stream, tags, ta, tc) == ix && sa == ta && sc == tc);
    MustHold(stream.Position() + 1 == position && position > before);
    MustHold(qiv::ReadNextTagInString(wide, widePosition, tags, wa, wc) == ix);
    MustHold(widePosition == position && wa == Widen(sa) && wc == Widen(sc));
  }

  int32_t start = size > 1 ? 1 - data[1] : 1, end = 0;
  bool closing = false;
  const int32_t limit = size > 2 ? data[2] % (len + 2) : 0;
  for (int i = 0; i < 1000; ++i) {
    const int32_t from = start;
    const int32_t ix = qiv::DetectNextTagInString(text, start, end, tags, sa, closing);
    if (ix < 0) {
      MustHold(start == from && end == 0 && sa.empty() && !closing);
      break;
    }
    MustHold(start >= std::max(from, 1) && end > start && end <= len);
    MustHold(text[start - 1] == u'<' && text[end - 1] == u'>');
    // Limited to an end position, the search finds this tag when it ends in
    // time, else none.
    int32_t limitedStart = from, limitedEnd = limit;
    qiv::String la;
    bool limitedClosing = false;
    const int32_t lix =
        qiv::DetectNextTagInString(text, limitedStart, limitedEnd, tags, la, limitedClosing);
    if (limit < 1 || limit > len || end <= limit) {
      MustHold(lix == ix && limitedStart == start && limitedEnd == end && la == sa &&
               limitedClosing == closing);
    } else {
      MustHold(lix == -1 && limitedStart == from && limitedEnd == limit);
    }
    start = end + 1;
    end = 0;
  }

  qiv::String name;
  qiv::TQuotedStrState state = qiv::TQuotedStrState::vsStart;
  for (const qiv::Char c : text) {
    if (qiv::ParseQuotedName(c, u'"', name, state)) {
      name.clear();
      state = qiv::TQuotedStrState::vsStart;
    }
  }
  for (int32_t ix = -1; ix < 4; ++ix) (void)qiv::ExtractParam(text, ix, u',', u'"', u"d");
  int32_t line = 0, column = 0;
  for (int32_t p : {0, 1, static_cast<int32_t>(size / 2), static_cast<int32_t>(size + 1)})
    (void)qiv::TextLineCoords(text, p, line, column);
  return 0;
}
