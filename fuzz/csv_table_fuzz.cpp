// Feeds arbitrary bytes to the qiv table subcommand's path: the separator
// guess, the delimited-text reader in both modes, the cell check, a numeric
// and a text sort and the XML form, and checks that a cell reported as
// lossless really is.
#include <algorithm>
#include <cstdint>
#include <string>

#include "qiv/dstruct/string_array.h"
#include "qiv/platform/text.h"
#include "tools/qiv/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char sep = qiv::tool::DetectSeparator(text);
  if (sep != ',' && sep != '\t') __builtin_trap();
  for (const bool tab : {false, true}) {
    const auto rows = qiv::tool::ParseDelimited(text, tab ? '\t' : ',', !tab);
    if (rows.empty() || rows.size() > 2000) continue;
    size_t cols = 1;
    for (const auto& r : rows) cols = std::max(cols, r.size());
    if (cols > 200) continue;
    qiv::TStringArray t(nullptr);
    if (!t.Resize(static_cast<int32_t>(cols), static_cast<int32_t>(rows.size()))) continue;
    for (size_t r = 0; r < rows.size(); ++r) {
      for (size_t c = 0; c < rows[r].size(); ++c) {
        std::string cell;
        char32_t bad = 0;
        const auto loss = qiv::tool::ToCell(rows[r][c], cell, bad);
        if (cell.size() > 255) __builtin_trap();
        if (loss == qiv::tool::CellLoss::None &&
            qiv::StringToUtf8(qiv::AnsiToString(cell)) != rows[r][c])
          __builtin_trap();
        t.SetString(static_cast<int32_t>(c + 1), static_cast<int32_t>(r + 1), cell);
      }
    }
    t.SortByKey(1, cols > 1 ? 2 : 0, size % 2 == 0, qiv::NumericSortKey);
    t.SortByKey(1, 0, true, nullptr);
    (void)t.XMLText(true, u"fz");
  }
  return 0;
}
