// qiv table: loads a CSV or tab-separated file into a string table, sorts it
// and prints it as aligned text or writes its XML form.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "qiv/dstruct/string_array.h"
#include "qiv/platform/text.h"
#include "tools/qiv/command.h"

namespace {

using Row = std::vector<std::string>;

// Splits delimited text into rows of fields; with CSV, fields may be quoted
// ("a, b" and "" for a quote inside).
std::vector<Row> ParseDelimited(const std::string& text, char sep, bool quotes) {
  std::vector<Row> rows;
  Row row;
  std::string field;
  bool inQuotes = false;
  bool any = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inQuotes) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        inQuotes = false;
      } else {
        field += c;
      }
      continue;
    }
    if (quotes && c == '"' && field.empty()) {
      inQuotes = any = true;
    } else if (c == sep) {
      row.push_back(std::move(field));
      field.clear();
      any = true;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (any || !field.empty()) row.push_back(std::move(field));
      if (!row.empty()) rows.push_back(std::move(row));
      row.clear();
      field.clear();
      any = false;
    } else {
      field += c;
      any = true;
    }
  }
  if (any || !field.empty()) row.push_back(std::move(field));
  if (!row.empty()) rows.push_back(std::move(row));
  return rows;
}

// The tool speaks UTF-8; cells hold the 8-bit code page.
std::string ToCell(const std::string& utf8) {
  return qiv::StringToAnsi(qiv::Utf8ToString(utf8));
}
std::string FromCell(std::string_view cell) {
  return qiv::StringToUtf8(qiv::AnsiToString(cell));
}

// A sort key that orders numbers by value: "0" and the 16 hexadecimal digits
// of the double's bits, flipped so that unsigned order is numeric order; texts
// that hold no number sort after all numbers, as "1" and the text.
qiv::String NumericKey(const qiv::String& text) {
  double v = 0;
  if (!qiv::TryStrToFloat(text, v) || v != v) return u"1" + text;
  if (v == 0) v = 0;  // -0 sorts with 0
  uint64_t bits = std::bit_cast<uint64_t>(v);
  bits = (bits >> 63) ? ~bits : bits | (uint64_t{1} << 63);
  return u"0" + qiv::IntToHex(bits, 16);
}

bool ParseColumn(const std::string& s, int32_t& col) {
  return qiv::TryStrToInt(qiv::Utf8ToString(s), col) && col >= 0;
}

void UsageTable(std::ostream& out) {
  out << "qiv table FILE [--tab|--csv] [--header] [--sort COL [--desc] [--numeric]\n"
         "          [--then COL]] [--xml OUT] [--id DATAID]\n"
         "  Loads a CSV (or, with --tab or tabs in the first line, tab-separated) file\n"
         "  into a string table, fields in columns 1.., and sorts it by column COL\n"
         "  (ties by --then COL; letters without case; --numeric orders numbers by\n"
         "  value, texts after them). --header keeps the first line on top, unsorted.\n"
         "  Prints aligned text, or writes the table's XML form to OUT (\"-\" for\n"
         "  standard output).\n";
}

int RunTable(const qiv::tool::Args& args) {
  std::string file, xmlOut, dataId = "table";
  int32_t sortCol = -1, thenCol = 0;
  bool desc = false, header = false, numeric = false;
  int forced = 0;  // 1 tab, 2 csv
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--tab") {
      forced = 1;
    } else if (a == "--csv") {
      forced = 2;
    } else if (a == "--desc") {
      desc = true;
    } else if (a == "--header") {
      header = true;
    } else if (a == "--numeric") {
      numeric = true;
    } else if (a == "--sort") {
      if (!value(v) || !ParseColumn(v, sortCol))
        return qiv::tool::UsageError("--sort needs a column");
    } else if (a == "--then") {
      if (!value(v) || !ParseColumn(v, thenCol) || thenCol < 1)
        return qiv::tool::UsageError("--then needs a column of 1 or more");
    } else if (a == "--xml") {
      if (!value(xmlOut)) return qiv::tool::UsageError("--xml needs a file name");
    } else if (a == "--id") {
      if (!value(dataId)) return qiv::tool::UsageError("--id needs a name");
    } else if (file.empty() && (a == "-" || a.rfind("--", 0) != 0)) {
      file = a;
    } else {
      return qiv::tool::UsageError("table: unexpected argument '" + a + "'");
    }
  }
  if (file.empty()) return qiv::tool::UsageError("table: no input file");
  std::string bytes, error;
  if (!qiv::tool::ReadAllBytes(file, bytes, error)) return qiv::tool::Fail(error);
  const std::string firstLine = bytes.substr(0, bytes.find('\n'));
  const bool tab = forced == 1 || (forced == 0 && firstLine.find('\t') != std::string::npos);
  const std::vector<Row> rows = ParseDelimited(bytes, tab ? '\t' : ',', !tab);
  if (rows.empty()) return qiv::tool::Fail("table: " + file + " holds no rows");
  size_t cols = 1;
  for (const Row& r : rows) cols = std::max(cols, r.size());

  // The header line, when asked for, joins the table only after sorting.
  const size_t first = header ? 1 : 0;
  qiv::TStringArray t(nullptr);
  if (!t.Resize(static_cast<int32_t>(cols),
                static_cast<int32_t>(std::max<size_t>(rows.size() - first, 1))))
    return qiv::tool::Fail("table: not enough memory");
  auto fillRow = [&](int32_t r, const Row& row) {
    for (size_t c = 0; c < row.size(); ++c)
      t.SetString(static_cast<int32_t>(c + 1), r, ToCell(row[c]));
  };
  for (size_t r = first; r < rows.size(); ++r)
    fillRow(static_cast<int32_t>(r - first + 1), rows[r]);
  if (sortCol >= 0) {
    if (sortCol > t.NrOfColumns()) return qiv::tool::UsageError("--sort: no such column");
    if (numeric)
      t.SetOnBeforeSortExchange(
          [](qiv::TObject*, const qiv::String& in, qiv::String& out) { out = NumericKey(in); });
    t.Sort(sortCol, thenCol, !desc);
  }
  if (header && rows.size() > 1) {
    t.InsertRow(1);
    fillRow(1, rows[0]);
  } else if (header) {
    fillRow(1, rows[0]);
  }

  if (!xmlOut.empty()) {
    if (xmlOut == "-") {
      std::cout << t.XMLText(true, qiv::Utf8ToString(dataId));
    } else {
      qiv::TTextFile f(qiv::Utf8ToString(xmlOut));
      try {
        f.Rewrite();
        t.WriteToOpenXMLFile(f, true, qiv::Utf8ToString(dataId));
        f.Flush();  // a full disk shows here, not silently at Close
        f.Close();
      } catch (const qiv::Exception& e) {
        return qiv::tool::Fail(e.what());
      }
    }
    return 0;
  }
  std::vector<size_t> width(cols + 1, 0);
  for (int32_t r = 1; r <= t.NrOfRows(); ++r)
    for (int32_t c = 1; c <= t.NrOfColumns(); ++c)
      width[c] = std::max(width[c], qiv::AnsiToString(t.CellView(c, r)).size());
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
