// Reads arbitrary bytes tag by tag with the string tag reader and checks it
// against the stream reader over the same bytes; walks the tags with
// DetectNextTagInString; and feeds the text to the quoted-name parser, the
// parameter extractor and the line/column finder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "qiv/platform/text.h"
#include "qiv/streams/tag_reader.h"
#include "qiv/stringl/quoted_names.h"
#include "qiv/stringl/string_tag_reader.h"
#include "qiv/stringl/text_coords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<qiv::String> tags = {u"a", u"b", u"param", u"unknown"};
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const qiv::String text = qiv::BytesToString(bytes);

  qiv::TStringStream stream{bytes};
  int32_t position = 1;
  qiv::String sa, sc, ta, tc;
  for (int i = 0; i < 1000 && position <= static_cast<int32_t>(text.size()); ++i) {
    const int32_t before = position;
    const int32_t ix = qiv::ReadNextTagInString(text, position, tags, sa, sc);
    if (qiv::ReadNextTagInStream(stream, tags, ta, tc) != ix || sa != ta || sc != tc ||
        stream.Position() + 1 != position || position <= before)
      __builtin_trap();
  }

  int32_t start = 1, end = 0;
  bool closing = false;
  for (int i = 0; i < 1000 && qiv::DetectNextTagInString(text, start, end, tags, sa, closing) >= 0;
       ++i) {
    if (start < 1 || end <= start || end > static_cast<int32_t>(text.size()) ||
        text[start - 1] != u'<' || text[end - 1] != u'>')
      __builtin_trap();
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
