// Reading delimited text (CSV or tab-separated) into rows of UTF-8 fields,
// and the check that a field fits a string-table cell without loss.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qiv::tool {

using CsvRow = std::vector<std::string>;

// Splits delimited text into rows of fields. A UTF-8 byte-order mark at the
// start is skipped. With quotes (CSV), a field that begins with '"' runs to
// the closing quote ("" stands for a quote inside it) and may hold the
// separator and line breaks. Lines end with LF, CR LF or CR; empty lines give
// no row. Any byte sequence is accepted.
std::vector<CsvRow> ParseDelimited(std::string_view text, char sep, bool quotes);

// The separator of delimited text: a tab when the first record holds one
// outside quoted fields, else a comma. A field that begins with '"' (at the
// start of a line or after a comma or tab) is quoted up to its closing quote
// and may span lines. A byte-order mark at the start is passed over.
char DetectSeparator(std::string_view text);

// Why a UTF-8 field cannot become an 8-bit cell as it is.
enum class CellLoss { None, TooLong, NotInCodePage };

// Converts a UTF-8 field to a cell of the Windows-1252 code page. Returns
// CellLoss::None when the cell holds the field exactly; otherwise the first
// reason it does not, with cell holding the lossy form (characters the code
// page lacks as "?", cut to 255 characters). badChar is set to the first
// character the code page lacks (for NotInCodePage).
CellLoss ToCell(const std::string& utf8, std::string& cell, char32_t& badChar);

}  // namespace qiv::tool
