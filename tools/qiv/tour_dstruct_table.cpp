// Tour lines of the string table: storage, sorting with and without a key
// hook, searching and numeric access.
#include <ostream>

#include "qiv/dstruct/string_array.h"
#include "tools/qiv/command.h"

namespace {

// Builds a 2-column, 4-row string table and writes one tour section about it. It fills the table,
// sorts column 1, then sorts column 2 without and with a key hook, and searches for a cell. It
// then clears the hook, sorts column 1 again, searches that sorted column, and reads a cell as a
// number. Each step acts on the table as the step before left it.
void ShowTableTour(std::ostream& out) {
  qiv::TStringArray t(nullptr);
  t.Resize(2, 4);
  const char* names[] = {"beta", "Alpha", "delta", "gamma"};
  const char* values[] = {"10", "9", "100", "2"};
  for (int32_t r = 1; r <= 4; ++r) {
    t.SetString(1, r, names[r - 1]);
    t.SetString(2, r, values[r - 1]);
  }
  // Joins column c top to bottom with single spaces, so each sort's new row order can be printed
  // on one line.
  auto column = [&t](int32_t c) {
    std::string s;
    for (int32_t r = 1; r <= t.NrOfRows(); ++r) s += (r > 1 ? " " : "") + t.GetString(c, r);
    return s;
  };
  out << "  TStringArray 2x4, " << t.NumBuffers() << " pool block(s): " << column(1) << "\n";
  t.Sort(1, 0, true);
  out << "  Sort(1, 0, true) -> " << column(1) << "  (physical row at 1: " << t.GetSortOrder(1)
      << ")\n";
  t.Sort(2, 0, true);
  out << "  Sort(2) as text  -> " << column(2) << "\n";
  t.SetOnBeforeSortExchange([](qiv::TObject*, const qiv::String& in, qiv::String& key) {
    // The key gets leading zeros up to eight characters, so "9" compares as "00000009" against
    // "00000100", and text order then agrees with numeric order for values of up to eight
    // characters.
    key = in.size() < 8 ? qiv::String(8 - in.size(), u'0') + in : in;  // pad for value order
  });
  t.Sort(2, 0, true);
  out << "  with a padding hook -> " << column(2) << "\n";
  int32_t col = 0, row = 0;
  t.FindCell(u"ELT", false, -1, -1, -1, -1, col, row);
  out << "  FindCell(\"ELT\") -> [" << col << "," << row << "] " << t.GetString(col, row) << "\n";
  int32_t at = 0;
  // The hook is cleared before column 1 is sorted again, so the names are compared as they stand
  // and not padded.
  t.SetOnBeforeSortExchange(nullptr);
  t.Sort(1, 0, true);
  t.FindCellInSortedColumn(u"gamma", false, 1, -1, -1, true, at);
  t.SetString(0, 1, " 3,5 ");
  out << "  FindCellInSortedColumn(\"gamma\") -> row " << at
      << "; GetAsNumber of \" 3,5 \" = " << t.GetAsNumber(0, 1) << "\n";
}

// The key 70 places this section among the tour's sections; the tool's own section uses 1000 to
// come after every unit.
qiv::tool::TourRegistrar tour{70, "dstruct (string table)", ShowTableTour};

}  // namespace
