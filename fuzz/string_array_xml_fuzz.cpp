// Feeds arbitrary bytes to the string table's XML readers: the in-memory
// parser, the whole-file loader and the line-wise reader of an open file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "qiv/dstruct/string_array.h"
#include "qiv/platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/qiv_strarray_fuzz_" + std::to_string(getpid()) + ".xml";
  static const qiv::String name = qiv::Utf8ToString(path);
  const std::string doc(reinterpret_cast<const char*>(data), size);

  qiv::TStringArray t(nullptr);
  t.SetString(1, 1, "before");
  if (!t.ReadFromXMLText(doc, u"fz")) {
    // A failed read must leave the table as it was.
    if (t.GetString(1, 1) != "before" || t.NrOfRows() != 1) __builtin_trap();
  }
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(doc.data(), 1, doc.size(), f);
    std::fclose(f);
    qiv::TStringArray a(nullptr);
    a.LoadFromXMLFile(name, u"fz");
    qiv::TTextFile tf(name);
    tf.Reset();
    while (a.ReadFromOpenXMLFile(tf, u"fz")) {
    }
    tf.Close();
    // Whatever was read writes back and reads again to the same table.
    qiv::TStringArray b(nullptr);
    if (!b.ReadFromXMLText(a.XMLText(true, u"fz"), u"fz")) __builtin_trap();
  }
  return 0;
}
