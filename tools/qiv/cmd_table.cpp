// qiv table: loads a CSV or tab-separated file into a string table, sorts it
// and prints it as aligned text or writes its XML form.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "qiv/dstruct/string_array.h"
#include "qiv/platform/text.h"
#include "qiv/platform/text_file.h"
#include "tools/qiv/command.h"
#include "tools/qiv/csv_reader.h"

namespace {

using qiv::tool::CsvRow;

std::string FromCell(std::string_view cell) {
  return qiv::StringToUtf8(qiv::AnsiToString(cell));
}

bool ParseColumn(const std::string& s, int32_t& col) {
  return qiv::TryStrToInt(qiv::Utf8ToString(s), col) && col >= 0;
}

std::string CodePoint(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

// A percentage line on a terminal, shown only once a sort has taken longer
// than a second.
class SortProgress {
 public:
  SortProgress() : FStart(std::chrono::steady_clock::now()), FTerminal(isatty(STDERR_FILENO)) {}
  ~SortProgress() {
    if (FShown) std::fprintf(stderr, "\r%30s\r", "");
  }
  void Report(int32_t percent) {
    if (!FTerminal || percent == FLast) return;
    if (!FShown && std::chrono::steady_clock::now() - FStart < std::chrono::seconds(1)) return;
    FShown = true;
    FLast = percent;
    std::fprintf(stderr, "\rqiv table: sorting %3d%%", std::min(percent, 100));
    std::fflush(stderr);
  }

 private:
  std::chrono::steady_clock::time_point FStart;
  bool FTerminal;
  bool FShown = false;
  int32_t FLast = -1;
};

void UsageTable(std::ostream& out) {
  out << "Usage: qiv table [OPTIONS] FILE\n"
         "  Loads a CSV (or, with --tab or tabs in the first line, tab-separated) UTF-8\n"
         "  file (\"-\" for standard input) into a string table, fields in columns 1..,\n"
         "  sorts it and prints aligned text or writes the table's XML form.\n"
         "  --tab, --csv        the separator, instead of guessing from the first line\n"
         "  --header            keep the first line on top, unsorted\n"
         "  --sort COL          sort by column COL (letters without case)\n"
         "  --desc              descending order\n"
         "  --numeric           order numbers by value, texts after them\n"
         "  --then COL          order ties by column COL\n"
         "  --xml OUT           write the XML form to OUT (\"-\" for standard output)\n"
         "  --id DATAID         the data set's name in the XML form (default \"table\")\n"
         "  --lossy             cut cells to 255 characters and write characters outside\n"
         "                      Windows-1252 as \"?\" (with one warning) instead of failing\n"
         "Example:\n  qiv table scores.csv --header --sort 2 --numeric --desc\n";
}

struct TableOptions {
  std::string file, xmlOut, dataId = "table";
  int32_t sortCol = -1, thenCol = 0;
  bool desc = false, header = false, numeric = false, lossy = false;
  int forced = 0;  // 1 tab, 2 csv
};

// Parses the arguments; -1 when they are usable, else the exit status.
int ParseTableArgs(const qiv::tool::Args& args, TableOptions& o) {
  qiv::tool::ArgWalker w(args);
  while (w.Next()) {
    const std::string& a = w.Current();
    std::string v;
    if (!w.IsOption()) {
      if (!o.file.empty()) return qiv::tool::UsageError("table", "unexpected argument '" + a + "'");
      o.file = a;
    } else if (a == "--tab") {
      o.forced = 1;
    } else if (a == "--csv") {
      o.forced = 2;
    } else if (a == "--desc") {
      o.desc = true;
    } else if (a == "--header") {
      o.header = true;
    } else if (a == "--numeric") {
      o.numeric = true;
    } else if (a == "--lossy") {
      o.lossy = true;
    } else if (a == "--sort") {
      if (!w.TakeValue(v) || !ParseColumn(v, o.sortCol))
        return qiv::tool::UsageError("table", "--sort needs a column number");
    } else if (a == "--then") {
      if (!w.TakeValue(v) || !ParseColumn(v, o.thenCol) || o.thenCol < 1)
        return qiv::tool::UsageError("table", "--then needs a column of 1 or more");
    } else if (a == "--xml") {
      if (!w.TakeValue(o.xmlOut)) return qiv::tool::UsageError("table", "--xml needs a file name");
    } else if (a == "--id") {
      if (!w.TakeValue(o.dataId)) return qiv::tool::UsageError("table", "--id needs a name");
    } else {
      return qiv::tool::UsageError("table", "unknown option '" + a + "'");
    }
  }
  if (o.file.empty()) return qiv::tool::UsageError("table", "no input file");
  if ((o.desc || o.numeric || o.thenCol > 0) && o.sortCol < 0)
    return qiv::tool::UsageError("table", "--desc, --numeric and --then go with --sort");
  return -1;
}

int RunTable(const qiv::tool::Args& args) {
  TableOptions o;
  if (const int status = ParseTableArgs(args, o); status >= 0) return status;
  std::string bytes, error;
  if (!qiv::tool::ReadAllBytes(o.file, bytes, error)) return qiv::tool::Fail("table", error);
  const std::string shown = qiv::tool::ShownName(o.file);
  const std::string firstLine = bytes.substr(0, bytes.find('\n'));
  const bool tab = o.forced == 1 || (o.forced == 0 && firstLine.find('\t') != std::string::npos);
  const std::vector<CsvRow> rows = qiv::tool::ParseDelimited(bytes, tab ? '\t' : ',', !tab);
  if (rows.empty()) return qiv::tool::Fail("table", shown + ": holds no rows");
  size_t cols = 1;
  for (const CsvRow& r : rows) cols = std::max(cols, r.size());

  // Every field becomes a cell first, so that a cell the table cannot hold
  // stops the run before anything is written.
  std::vector<std::vector<std::string>> cells(rows.size());
  size_t lossyCells = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    cells[r].resize(rows[r].size());
    for (size_t c = 0; c < rows[r].size(); ++c) {
      char32_t bad = 0;
      const qiv::tool::CellLoss loss = qiv::tool::ToCell(rows[r][c], cells[r][c], bad);
      if (loss == qiv::tool::CellLoss::None) continue;
      if (!o.lossy) {
        const std::string where =
            shown + ": row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1) + ": ";
        return qiv::tool::Fail(
            "table", where +
                         (loss == qiv::tool::CellLoss::TooLong
                              ? "cell longer than 255 characters"
                              : "character " + CodePoint(bad) + " is not in Windows-1252") +
                         " (--lossy cuts and replaces)");
      }
      ++lossyCells;
    }
  }
  if (lossyCells > 0)
    qiv::tool::Warn("table",
                    std::to_string(lossyCells) +
                        " cell(s) cut to 255 characters or with characters replaced by '?'");

  // The header line, when asked for, joins the table only after sorting.
  const size_t first = o.header ? 1 : 0;
  qiv::TStringArray t(nullptr);
  if (!t.Resize(static_cast<int32_t>(cols),
                static_cast<int32_t>(std::max<size_t>(rows.size() - first, 1))))
    return qiv::tool::Fail("table", "not enough memory");
  auto fillRow = [&](int32_t r, const std::vector<std::string>& row) {
    for (size_t c = 0; c < row.size(); ++c) t.SetString(static_cast<int32_t>(c + 1), r, row[c]);
  };
  for (size_t r = first; r < rows.size(); ++r)
    fillRow(static_cast<int32_t>(r - first + 1), cells[r]);
  if (o.sortCol >= 0) {
    if (o.sortCol > t.NrOfColumns() || o.thenCol > t.NrOfColumns())
      return qiv::tool::UsageError("table", "no such column in " + shown);
    SortProgress progress;
    t.SetOnPercentDone([&progress](qiv::TObject*, int32_t p) { progress.Report(p); });
    t.SortByKey(o.sortCol, o.thenCol, !o.desc,
                o.numeric ? qiv::TStringArray::TSortKeyFunc(qiv::NumericSortKey) : nullptr);
  }
  if (o.header && rows.size() > 1) {
    t.InsertRow(1);
    fillRow(1, cells[0]);
  } else if (o.header) {
    fillRow(1, cells[0]);
  }

  if (o.xmlOut == "-") {
    std::cout << t.XMLText(true, qiv::Utf8ToString(o.dataId));
    return 0;
  }
  if (!o.xmlOut.empty()) {
    qiv::TTextFile f(qiv::tool::FileArg(o.xmlOut));
    try {
      f.Rewrite();
      t.WriteToOpenXMLFile(f, true, qiv::Utf8ToString(o.dataId));
      f.Flush();  // a full disk shows here, not silently at Close
      f.Close();
    } catch (const qiv::Exception& e) {
      return qiv::tool::Fail("table", std::string("write error: ") + e.what());
    }
    return 0;
  }
  std::vector<size_t> width(cols + 1, 0);
  for (int32_t r = 1; r <= t.NrOfRows(); ++r)
    for (int32_t c = 1; c <= t.NrOfColumns(); ++c)
      width[c] = std::max(width[c], t.CellView(c, r).size());
  for (int32_t r = 1; r <= t.NrOfRows(); ++r) {
    std::string line;
    for (int32_t c = 1; c <= t.NrOfColumns(); ++c) {
      const std::string_view cell = t.CellView(c, r);
      line += FromCell(cell);
      if (c < t.NrOfColumns()) line.append(width[c] - cell.size() + 2, ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::cout << line << "\n";
  }
  return 0;
}

qiv::tool::CommandRegistrar reg{"table", "load, sort and print or convert a CSV table", RunTable,
                                UsageTable};

}  // namespace
