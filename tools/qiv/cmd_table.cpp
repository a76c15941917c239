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
#include "tools/qiv/command.h"
#include "tools/qiv/csv_reader.h"
#include "tools/qiv/utf8_input.h"

namespace {

using qiv::tool::CsvRow;

// Turns a cell's single-byte Ansi text back into UTF-8 for printing; it runs after Escaped, so the
// padding, measured on the single-byte form, counts one byte per shown character even when the
// UTF-8 form is longer.
std::string FromCell(std::string_view cell) {
  return qiv::StringToUtf8(qiv::AnsiToString(cell));
}

// A cell as the aligned listing shows it: line breaks, tabs and the other
// control characters escaped (\n, \r, \t, \xHH), so that every row stays
// one line and the columns stay aligned. The five bytes that Windows-1252
// leaves undefined stand for C1 control characters and are escaped too.
std::string Escaped(std::string_view cell) {
  std::string out;
  for (const char ch : cell) {
    const auto c = static_cast<unsigned char>(ch);
    // The byte's wide character is what tells the five undefined bytes apart from the printable
    // ones in 0x80–0x9F, since those bytes map into U+0080–U+009F.
    const qiv::Char wide = qiv::AnsiCharToChar(c);
    // A byte passes through unchanged only if it is at least a space, is not DEL and its wide
    // character lies outside U+0080–U+009F.
    if (c >= 0x20 && c != 0x7F && (wide < 0x80 || wide > 0x9F)) {
      out += ch;
    } else if (c == '\n' || c == '\r' || c == '\t') {
      // Line feed, carriage return and tab get their short escapes before the generic hex form is
      // tried.
      out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
    } else {
      // "\xHH" takes four characters plus the terminating NUL, so eight bytes are enough.
      char buf[8];
      // Upper-case hex with two digits: byte 0x01 becomes "\x01" and 0x7F becomes "\x7F".
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  // Every shown character is still one byte here, and the column widths in RunTable rely on that.
  return out;
}

bool ParseColumn(const std::string& s, int32_t& col) {
  // Columns count from 1, so "0" and negative numbers are refused just like text that is not a
  // number.
  return qiv::TryStrToInt(qiv::Utf8ToString(s), col) && col >= 1;
}

std::string CodePoint(char32_t c) {
  char buf[16];
  // At least four hex digits are printed, so 0x20AC gives "U+20AC" and 0x1F600 gives "U+1F600";
  // sixteen bytes hold "U+" plus eight digits and the NUL.
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

// A percentage line on a terminal, shown only once a sort has taken longer
// than a second.
class SortProgress {
 public:
  // The one-second wait counts from construction, so the object is created just before the sort
  // starts.
  SortProgress() : FStart(std::chrono::steady_clock::now()), FTerminal(isatty(STDERR_FILENO)) {}
  ~SortProgress() {
    // Thirty spaces cover the widest progress text ("qiv table: sorting 100%"), and the final \r
    // leaves the cursor at the start of the line for the output that follows.
    if (FShown) std::fprintf(stderr, "\r%30s\r", "");
  }
  void Report(int32_t percent) {
    // A percentage equal to the last one printed is skipped; nothing at all is drawn when standard
    // error is not a terminal.
    if (!FTerminal || percent == FLast) return;
    // Until the first line has been drawn, every report checks the clock, so a sort that ends
    // within a second leaves no trace.
    if (!FShown && std::chrono::steady_clock::now() - FStart < std::chrono::seconds(1)) return;
    FShown = true;
    FLast = percent;
    // Values above 100 are printed as 100.
    std::fprintf(stderr, "\rqiv table: sorting %3d%%", std::min(percent, 100));
    std::fflush(stderr);
  }

 private:
  std::chrono::steady_clock::time_point FStart;
  bool FTerminal;
  bool FShown = false;
  // -1 makes a first report of 0 percent count as new.
  int32_t FLast = -1;
};

void UsageTable(std::ostream& out) {
  out << "Usage: qiv table [OPTIONS] FILE\n"
         "  Loads a CSV (or, with --tab or a tab outside quotes in the first record,\n"
         "  tab-separated) UTF-8 file (\"-\" for standard input) into a string table,\n"
         "  fields in columns 1.., sorts it and prints aligned text (line breaks, tabs\n"
         "  and other control characters in cells shown as \\n, \\t, \\xHH) or writes\n"
         "  the table's XML form.\n"
         "  --tab, --csv        the separator, instead of guessing from the first line\n"
         "  --encoding ENC      the file's encoding: utf-8 (default) or cp1252\n"
         "                      (Windows-1252, as written by many Windows programs);\n"
         "                      input that is not UTF-8 is refused with line and column\n"
         "  --header            keep the first line on top, unsorted\n"
         "  --sort COL          sort by column COL (letters without case)\n"
         "  --desc              descending order\n"
         "  --numeric           order numbers by value, texts after them\n"
         "  --then COL          order ties by column COL\n"
         "  --xml OUT           write the XML form to OUT (\"-\" for standard output)\n"
         "  --id DATAID         the data set's name in the XML form (default \"table\")\n"
         "  --lossy             cut cells to 255 characters and write characters outside\n"
         "                      Windows-1252 (and bytes that are not UTF-8) as \"?\"\n"
         "                      (with one warning) instead of failing\n"
         "Examples:\n  qiv table scores.csv --header --sort 2 --numeric --desc\n"
         "  qiv table --encoding cp1252 export.csv\n";
}

struct TableOptions {
  std::string file, xmlOut, dataId = "table";
  // Both columns are 1-based, as the user gives them.
  int32_t sortCol = 0, thenCol = 0;  // 0: none
  bool desc = false, header = false, numeric = false, lossy = false, cp1252 = false;
  // 0 means the separator is guessed from the input; when both --tab and --csv are given, the
  // later one wins.
  int forced = 0;  // 1 tab, 2 csv
};

// Parses the arguments; -1 when they are usable, else the exit status.
int ParseTableArgs(const qiv::tool::Args& args, TableOptions& o) {
  qiv::tool::ArgWalker w(args);
  while (w.Next()) {
    const std::string& a = w.Current();
    std::string v;
    if (!w.IsOption()) {
      // Only one FILE operand is accepted; a second one is a usage error.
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
    } else if (a == "--encoding") {
      if (!w.TakeValue(v)) return qiv::tool::UsageError("table", "--encoding needs a name");
      // The encoding name is lower-cased first, so "UTF-8" and "CP1252" are accepted too.
      const std::string e = qiv::StringToUtf8(qiv::LowerCase(qiv::Utf8ToString(v)));
      if (e == "cp1252" || e == "windows-1252") {
        o.cp1252 = true;
      } else if (e == "utf-8" || e == "utf8") {
        o.cp1252 = false;
      } else {
        return qiv::tool::UsageError("table", "unknown encoding '" + v + "' (utf-8 or cp1252)");
      }
    } else if (a == "--sort") {
      if (!w.TakeValue(v) || !ParseColumn(v, o.sortCol))
        return qiv::tool::UsageError("table", "--sort needs a column of 1 or more");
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
  // The ordering options only make sense with a sort column, so for example "--desc" without
  // "--sort" is refused.
  if ((o.desc || o.numeric || o.thenCol > 0) && o.sortCol == 0)
    return qiv::tool::UsageError("table", "--desc, --numeric and --then go with --sort");
  // -1 cannot be confused with an exit status, because RunTable treats any value of 0 or more as
  // one.
  return -1;
}

int RunTable(const qiv::tool::Args& args) {
  TableOptions o;
  // Any status of 0 or more from parsing is returned as the exit status right away.
  if (const int status = ParseTableArgs(args, o); status >= 0) return status;
  std::string bytes, error;
  if (!qiv::tool::ReadAllBytes(o.file, bytes, error)) return qiv::tool::Fail("table", error);
  const std::string shown = qiv::tool::ShownName(o.file);
  if (o.cp1252) {
    // Windows-1252 input is turned into UTF-8 first, so everything after this sees one encoding.
    bytes = qiv::StringToUtf8(qiv::AnsiToString(bytes));
  } else if (qiv::tool::Utf8Fault fault; qiv::tool::FindNonUtf8(bytes, fault) && !o.lossy) {
    // Without --lossy each such byte would become U+FFFD, which no cell can
    // hold either; the real problem is the encoding.
    return qiv::tool::Fail("table", shown + ": " + qiv::tool::DescribeNonUtf8(fault) +
                                        " (--encoding cp1252 reads Windows-1252 text)");
  }
  // Without --tab or --csv, DetectSeparator decides; anything other than a tab means
  // comma-separated.
  const bool tab = o.forced == 1 || (o.forced == 0 && qiv::tool::DetectSeparator(bytes) == '\t');
  // The third argument is true exactly when the input is comma-separated.
  const std::vector<CsvRow> rows = qiv::tool::ParseDelimited(bytes, tab ? '\t' : ',', !tab);
  // An input that yields no records is refused here, before any table is built.
  if (rows.empty()) return qiv::tool::Fail("table", shown + ": holds no rows");
  size_t cols = 1;
  // The widest record sets the column count; shorter records leave their remaining cells unset.
  // The count starts at 1 so that Resize always gets a column.
  for (const CsvRow& r : rows) cols = std::max(cols, r.size());

  // Every field becomes a cell first, so that a cell the table cannot hold
  // stops the run before anything is written.
  std::vector<std::vector<std::string>> cells(rows.size());
  size_t lossyCells = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    cells[r].resize(rows[r].size());
    for (size_t c = 0; c < rows[r].size(); ++c) {
      char32_t bad = 0;
      // ToCell writes the converted cell in place and, when a character cannot be held, reports
      // that character in bad.
      const qiv::tool::CellLoss loss = qiv::tool::ToCell(rows[r][c], cells[r][c], bad);
      if (loss == qiv::tool::CellLoss::None) continue;
      // Without --lossy the first loss stops the run. Rows and columns are counted from 1 with the
      // header included, so the second field of the third record is reported as "row 3, column 2".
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
      // With --lossy the altered cell is kept and only counted, so that a single summary warning
      // follows.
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
  // A header-only input would leave zero data rows, so at least one row is made; that row later
  // takes the header. For example, five records with --header give four rows here.
  if (!t.Resize(static_cast<int32_t>(cols),
                static_cast<int32_t>(std::max<size_t>(rows.size() - first, 1))))
    return qiv::tool::Fail("table", "not enough memory");
  // SetString takes the column first and then the row, both 1-based; columns past the end of a
  // short record are left untouched.
  auto fillRow = [&](int32_t r, const std::vector<std::string>& row) {
    for (size_t c = 0; c < row.size(); ++c) t.SetString(static_cast<int32_t>(c + 1), r, row[c]);
  };
  for (size_t r = first; r < rows.size(); ++r)
    fillRow(static_cast<int32_t>(r - first + 1), cells[r]);
  if (o.sortCol > 0) {
    // A --then of 0 (none) always passes. The message names the larger of the two columns: --sort
    // 2 --then 9 on a 4-column table reports "no column 9 (the table has 4)".
    if (o.sortCol > t.NrOfColumns() || o.thenCol > t.NrOfColumns())
      return qiv::tool::Fail(
          "table", shown + ": no column " + std::to_string(std::max(o.sortCol, o.thenCol)) +
                       " (the table has " + std::to_string(t.NrOfColumns()) + ")");
    // Declared inside this block, so its destructor erases the progress line before the listing is
    // printed.
    SortProgress progress;
    t.SetOnPercentDone([&progress](qiv::TObject*, int32_t p) { progress.Report(p); });
    // With --numeric, NumericSortKey supplies the keys; nullptr keeps the table's own comparison.
    t.SortByKey(o.sortCol, o.thenCol, !o.desc,
                o.numeric ? qiv::TStringArray::TSortKeyFunc(qiv::NumericSortKey) : nullptr);
  }
  // The header row is added only after sorting, so it stays on top: a new row 1 pushes the sorted
  // rows down by one.
  if (o.header && rows.size() > 1) {
    t.InsertRow(1);
    fillRow(1, cells[0]);
  } else if (o.header) {
    // With a header-only input, the single row reserved by Resize takes the header.
    fillRow(1, cells[0]);
  }

  if (!o.xmlOut.empty()) {
    std::string error;
    if (!qiv::tool::WriteAllBytes(o.xmlOut, t.XMLText(true, qiv::Utf8ToString(o.dataId)), error))
      return qiv::tool::Fail("table", "write error: " + error);
    // The XML path ends here; with --xml nothing is printed as a listing.
    return 0;
  }
  // Indexed by 1-based column numbers; element 0 is unused.
  std::vector<size_t> width(cols + 1, 0);
  for (int32_t r = 1; r <= t.NrOfRows(); ++r)
    for (int32_t c = 1; c <= t.NrOfColumns(); ++c)
      width[c] = std::max(width[c], Escaped(t.CellView(c, r)).size());
  for (int32_t r = 1; r <= t.NrOfRows(); ++r) {
    std::string line;
    for (int32_t c = 1; c <= t.NrOfColumns(); ++c) {
      const std::string cell = Escaped(t.CellView(c, r));
      line += FromCell(cell);
      // Every column but the last is padded to its width plus two spaces: a column of width 5
      // holding "ab" gets five spaces after it.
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
