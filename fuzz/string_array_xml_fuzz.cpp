// Feeds arbitrary bytes to the string table's XML readers: the in-memory
// parser, the whole-file loader and the line-wise reader of an open file;
// then reads every cell of what was loaded as a number and sorts the rows.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "qiv/dstruct/string_array.h"
#include "qiv/platform/text.h"
#include "qiv/qivbase/errors.h"

namespace {

// Number reads of every cell (bad numbers raise, which is their answer), and
// a sort by the first column: the order must stay a permutation of the rows.
void ReadAndSort(qiv::TStringArray& t, uint8_t options) {
  const int32_t cols = t.NrOfColumns(), rows = t.NrOfRows();
  if (static_cast<int64_t>(cols + 1) * rows > 20000) return;  // keep each run short
  for (int32_t r = 1; r <= rows; ++r)
    for (int32_t c = 0; c <= cols; ++c) {
      try {
        (void)t.GetAsNumber(c, r);
        (void)t.GetAsInteger(c, r);
      } catch (const qiv::EQIVDStructError&) {
      }
    }
  const int32_t col = options % (cols + 1);
  t.Sort(col, (options >> 4) % (cols + 1), (options & 8) != 0);
  std::vector<bool> seen(static_cast<size_t>(rows) + 1);
  for (int32_t r = 1; r <= rows; ++r) {
    const int32_t p = t.GetSortOrder(r);
    if (p < 1 || p > rows || seen[static_cast<size_t>(p)]) __builtin_trap();
    seen[static_cast<size_t>(p)] = true;
  }
  int32_t found = 0;
  if (rows > 0)
    (void)t.FindCellInSortedColumn(qiv::BytesToString(t.GetString(col, 1)), false, col, -1, -1,
                                   (options & 8) != 0, found);
  t.CommitSorting();
}

}  // namespace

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
    ReadAndSort(b, size > 0 ? data[size - 1] : 0);
  }
  return 0;
}
