// Feeds arbitrary bytes to the tag reader, tag after tag, and picks
// attributes out of every attribute text it returns.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "qiv/streams/tag_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<qiv::String> tags = {u"a", u"b", u"param", u"?xml", u"unknown"};
  qiv::TStringStream stream{std::string(reinterpret_cast<const char*>(data), size)};
  qiv::String attributes, contents;
  // Each call consumes at least one byte until the end, so this loop ends.
  for (int i = 0; i < 1000 && stream.Position() < stream.Size(); ++i) {
    const int32_t ix = qiv::ReadNextTagInStream(stream, tags, attributes, contents);
    if (ix < 0 || ix >= static_cast<int32_t>(tags.size())) __builtin_trap();
    for (const char16_t* name : {u"x", u"name", u"value", u""})
      (void)qiv::ScanForXMLAttrib(attributes, name);
  }
  return 0;
}
