// Delimited text into rows, and fields into cells.
#include "tools/qiv/csv_reader.h"

#include "qiv/platform/text.h"

namespace qiv::tool {

// Bytes go one at a time through two states, inside or outside quotes. any records that the
// current field has begun, so a field left empty by a separator or by "" still counts. Example:
// "a,,b\n" gives the row {"a", "", "b"}, and "a,\n" gives {"a", ""}.
std::vector<CsvRow> ParseDelimited(std::string_view text, char sep, bool quotes) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<CsvRow> rows;
  CsvRow row;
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
    // A quote opens a quoted field only before any byte of it. After the closing quote, further
    // bytes join the same field, so "ab"c gives abc, and a quote later in a field stays a plain
    // byte.
    if (quotes && c == '"' && field.empty()) {
      inQuotes = any = true;
    } else if (c == sep) {
      row.push_back(std::move(field));
      field.clear();
      any = true;
    } else if (c == '\n' || c == '\r') {
      // CR LF counts as one line end, not two.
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
  // The last line needs no line end of its own.
  if (any || !field.empty()) row.push_back(std::move(field));
  if (!row.empty()) rows.push_back(std::move(row));
  return rows;
}

char DetectSeparator(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  bool inQuotes = false;
  bool fieldStart = true;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inQuotes) {
      // A doubled quote stands for one inside the field.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        ++i;
      } else if (c == '"') {
        inQuotes = false;
      }
      continue;
    }
    if (c == '\t') return '\t';
    if (c == '\n' || c == '\r') break;
    // A quote opens a quoted field only at the start of the record or right after a comma.
    inQuotes = c == '"' && fieldStart;
    fieldStart = c == ',';
  }
  return ',';
}

namespace {
constexpr size_t kMaxCell = 255;
}

// The code-page test comes first, so NotInCodePage is reported over TooLong when both hold. A
// 300-character field that fits the code page gives TooLong and a cell of its first 255.
CellLoss ToCell(const std::string& utf8, std::string& cell, char32_t& badChar) {
  size_t badPos = 0;
  CellLoss loss = CellLoss::None;
  if (!TryStringToAnsi(Utf8ToString(utf8), cell, badPos, badChar)) loss = CellLoss::NotInCodePage;
  if (cell.size() > kMaxCell) {
    if (loss == CellLoss::None) loss = CellLoss::TooLong;
    cell.resize(kMaxCell);
  }
  return loss;
}

}  // namespace qiv::tool
