// Scans arbitrary bytes for tags with the stream searches (the next tag of a
// name, the text up to listed tags, copying listed elements out), and runs a
// search and replace whose texts and settings come from the first bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "qiv/platform/text.h"
#include "qiv/streams/search_replace.h"
#include "qiv/streams/stream_text.h"
#include "qiv/streams/tag_reader.h"
#include "qiv/streams/tag_search.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  qiv::String attributes, contents;

  qiv::TStringStream scan{bytes};
  for (int i = 0; i < 1000 && qiv::ScanStreamForXMLTag(scan, u"a", attributes, contents); ++i) {
  }
  if (scan.Position() != scan.Size()) __builtin_trap();

  static const std::vector<qiv::String> tags = {u"b", u"/a", u"p"};
  qiv::TStringStream until{bytes};
  for (int i = 0; i < 1000 && until.Position() < until.Size(); ++i) {
    int32_t ix = 0;
    const int64_t before = until.Position();
    const qiv::String text = qiv::ReadStreamUntilTagList(until, tags, ix);
    if (until.Position() != before + static_cast<int64_t>(text.size())) __builtin_trap();
    if (ix < 0) break;
    // Reading the tag found moves past it.
    (void)qiv::ReadNextTagInStream(until, tags, attributes, contents);
  }

  qiv::TStringStream extract{bytes};
  qiv::TStringList names;
  names.Add(u"a");
  names.Add(u"P");
  qiv::TMemoryStream out;
  if (qiv::ExtractFromStream(extract, out, names) < 0 || out.Size() > extract.Size())
    __builtin_trap();

  if (size >= 4) {
    const size_t searchLen = data[0] % 4;
    const size_t replaceLen = data[1] % 8;
    if (size >= 4 + searchLen + replaceLen) {
      const qiv::String search = qiv::BytesToString(bytes.substr(4, searchLen));
      const qiv::String replace = qiv::BytesToString(bytes.substr(4 + searchLen, replaceLen));
      qiv::TMemoryStream source, target;
      qiv::WriteStringStream(source, qiv::BytesToString(bytes));
      source.SetPosition(data[2] % (size + 1));
      (void)qiv::SearchAndReplace(source, data[3] & 1 ? source : target, search, replace,
                                  data[3] & 2, data[3] >> 4, data[2] >> 6, u"keepcase;x;upper",
                                  [](const qiv::String&, qiv::String& s) { s += u"!"; });
    }
  }
  return 0;
}
