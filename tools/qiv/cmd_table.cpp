// qiv table: loads a CSV or tab-separated file into a string table, sorts it
// and prints it as aligned text or writes its XML form.
#include <algorithm>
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

bool ParseColumn(const std::string& s, int32_t& col) {
  return qiv::TryStrToInt(qiv::Utf8ToString(s), col) && col >= 0;
}

void UsageTable(std::ostream& out) {
  out << "qiv table FILE [--tab|--csv] [--sort COL [--desc] [--then COL]]\n"
         "          [--xml OUT] [--id DATAID]\n"
         "  Loads a CSV (or, with --tab or tabs in the first line, tab-separated) file\n"
         "  into a string table, fields in columns 1.., and sorts it by column COL\n"
         "  (ties by --then COL; letters without case). Prints aligned text, or writes\n"
         "  the table's XML form to OUT (\"-\" for standard output).\n";
}

int RunTable(const qiv::tool::Args& args) {
  std::string file, xmlOut, dataId = "table";
  int32_t sortCol = -1, thenCol = 0;
  bool desc = false;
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

  qiv::TStringArray t(nullptr);
  if (!t.Resize(static_cast<int32_t>(cols), static_cast<int32_t>(rows.size())))
    return qiv::tool::Fail("table: not enough memory");
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      t.SetString(static_cast<int32_t>(c + 1), static_cast<int32_t>(r + 1), ToCell(rows[r][c]));
  if (sortCol >= 0) {
    if (sortCol > t.NrOfColumns()) return qiv::tool::UsageError("--sort: no such column");
    t.Sort(sortCol, thenCol, !desc);
  }

  if (!xmlOut.empty()) {
    if (xmlOut == "-") {
      std::cout << t.XMLText(true, qiv::Utf8ToString(dataId));
    } else {
      qiv::TTextFile f(qiv::Utf8ToString(xmlOut));
      try {
        f.Rewrite();
        t.WriteToOpenXMLFile(f, true, qiv::Utf8ToString(dataId));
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
