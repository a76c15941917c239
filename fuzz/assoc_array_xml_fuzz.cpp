// Feeds arbitrary bytes to the associative array's XML reader and to its
// attribute-text reader, and resolves every value read as a number.
#include <cstdint>
#include <string>

#include "qiv/dstruct/assoc_array.h"
#include "qiv/platform/text.h"

namespace {

std::string Xml(qiv::TAssocArray& a) {
  qiv::TStringStream s;
  a.WriteToXMLStream(s, true, u"fz");
  return s.DataString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string doc(reinterpret_cast<const char*>(data), size);

  qiv::TAssocArray a(nullptr);
  a.Add(u"before", qiv::Variant(int32_t{1}));
  qiv::TStringStream in(doc);
  if (a.ReadFromXMLStream(in, u"fz")) {
    if (in.Position() > static_cast<int64_t>(size)) __builtin_trap();
    for (int32_t i = 1; i <= a.NumEntries(); ++i) a.ResolveAsNumber(a.GetKeys(i));
    // Whatever was read writes back and reads again to the same entries.
    const std::string written = Xml(a);
    qiv::TAssocArray b(nullptr);
    qiv::TStringStream again(written);
    if (!b.ReadFromXMLStream(again, u"fz") || Xml(b) != written) __builtin_trap();
  } else if (a.NumEntries() != 1 || a.Resolve(u"before") != qiv::Variant(int32_t{1})) {
    // A failed read must leave the array as it was.
    __builtin_trap();
  }

  qiv::TAssocArray attrs(nullptr);
  attrs.SetIgnoreCase(false);
  const int32_t n = attrs.AddXMLAttributes(qiv::Utf8ToString(doc));
  // Names are unique and case-sensitive here: every pair is one entry.
  if (n < -1 || attrs.NumEntries() != (n < 0 ? 0 : n)) __builtin_trap();
  for (int32_t i = 1; i <= attrs.NumEntries(); ++i) attrs.ResolveAsNumber(attrs.GetKeys(i));
  return 0;
}
