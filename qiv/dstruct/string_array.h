// qiv/dstruct/string_array.h
//
// TStringArray: a two-dimensional table of short 8-bit texts (at most 255
// bytes each) for tabular data that is read, edited, sorted and searched as a
// block. Columns run 0..NrOfColumns (column 0 is a real column beside
// 1..NrOfColumns), rows 1..NrOfRows. Texts live in a pool of 32 KB blocks, a
// cell holds a 32-bit reference; a sort only permutes a row index until
// CommitSorting makes the order physical. Out-of-range coordinates read as
// empty or 0 and are ignored by writes.
//
// XML form (SaveAsXMLFile / WriteToOpenXMLFile):
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <strarray dataid="results">
//     <numcols>2</numcols>
//     <numrows>3</numrows>
//     <cell col="0" row="1">first</cell>
//     <cell col="2" row="3">a &amp; b</cell>
//   </strarray>
//
// The declaration line is written only for a standalone document. dataid
// names the data set; numcols and numrows give the size; one cell element per
// non-empty cell of columns 0..numcols, rows in their current (logical) order,
// texts escaped by the rules in simple_xml.h so that every byte round-trips.
// Row and column attributes are not part of the form. Readers ignore unknown
// elements inside strarray; a strarray element may be nested in a caller's own
// document and several may share one file, told apart by dataid.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "qiv/dstruct/string_pool.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/object.h"
#include "qiv/platform/text.h"
#include "qiv/platform/text_file.h"
#include "qiv/qivbase/errors.h"
#include "qiv/qivbase/types.h"

namespace qiv {

class TSimpleXmlReader;

// Lets a handler rewrite a sort key before it is compared: OutString starts as
// InString.
using TBeforeSortExchgEvent =
    std::function<void(TObject* Sender, const String& InString, String& OutString)>;

// A table read from XML may hold at most this many cells ((numcols + 1) *
// numrows), so that a damaged or hostile file cannot demand gigabytes.
inline constexpr int64_t StringArrayXMLMaxCells = int64_t{1} << 26;

// The string table: see the top of this header.
class TStringArray : public TComponent {
 public:
  // A 1 x 1 table with 10 rows allocated and one pool block. Raises
  // EQIVDStructError when out of memory.
  explicit TStringArray(TComponent* AOwner);
  String ClassName() const override { return u"TStringArray"; }

  // ---- size
  // The number of columns besides column 0, and of rows.
  int32_t NrOfColumns() const { return FNCol; }
  int32_t NrOfRows() const { return FNRow; }
  // Resize with one dimension changed.
  void SetNrOfColumns(int32_t Nc) { Resize(Nc, FNRow); }
  void SetNrOfRows(int32_t Nr) { Resize(FNCol, Nr); }
  // Row allocation granularity (default 10); values below 1 are taken as 1.
  // Takes effect at the next allocation.
  int32_t AllocRowsBy() const { return FAllocRowsBy; }
  void SetAllocRowsBy(int32_t value) { FAllocRowsBy = value < 1 ? 1 : value; }
  // Rows for which storage is allocated (a multiple of AllocRowsBy).
  int32_t AllocatedRows() const { return FRAllocated; }
  // Number of pool blocks in use (at least 1).
  int32_t NumBuffers() const { return FPool.NumBlocks(); }
  // 1-based first free offset of pool block `block` (1-based); 0 if none.
  int32_t FirstFreeOffset(int32_t block) const { return FPool.FirstFree(block); }
  // Sets the size; false (nothing changes) for a dimension below 1 or when
  // memory runs out. A size change drops any pending sort order. Calls
  // Changed unless the size is already Nc x Nr or a dimension is below 1.
  bool Resize(int32_t Nc, int32_t Nr);
  // Appends an empty row; returns the new NrOfRows.
  int32_t AddRow();

  // ---- cells (c column, r logical row)
  // The cell text; empty for out-of-range coordinates or never-written cells.
  ShortString GetString(int32_t c, int32_t r) const { return ShortString(CellView(c, r)); }
  // The same without a copy; valid until the table is next modified.
  std::string_view CellView(int32_t c, int32_t r) const;
  // Stores s (bytes past 255 are dropped) and calls Changed; out-of-range
  // coordinates are ignored. Raises EQIVDStructError when the pool would need
  // more than 65535 blocks.
  void SetString(int32_t c, int32_t r, const ShortString& s) {
    // Inline: filling a table is one call per cell.
    if (c < 0 || c > FNCol || r < 1 || r > FNRow) return;
    StoreCell(c, Phys(r), s);
    Changed();
  }
  // The cell as UTF-16 text (its Windows-1252 bytes decoded); empty where
  // GetString is empty.
  String GetText(int32_t c, int32_t r) const { return AnsiToString(CellView(c, r)); }
  // Stores UTF-16 text without a silent loss, otherwise like SetString. Raises
  // EConvertError, with the cell unchanged, for a character Windows-1252
  // cannot hold ("Character U+4E2D at position 3 is not in the Windows-1252
  // code page") and for a text longer than a cell holds ("Text of 300
  // characters does not fit a cell of 255"); the text is checked even where
  // the coordinates are out of range.
  void SetText(int32_t c, int32_t r, std::u16string_view s) { SetString(c, r, CellBytes(s)); }
  void SetString(int32_t c, int32_t r, const String& s) { SetText(c, r, s); }
  // The cell as a number: blanks around it are ignored, ',' counts as '.',
  // an empty cell is 0. Raises EQIVDStructError "Class TStringArray: invalid
  // numeric string: [c,r]: <text>" for anything else.
  double GetAsNumber(int32_t c, int32_t r) const;
  // GetAsNumber clamped to -2147483647..2147483647 and rounded half to even.
  int32_t GetAsInteger(int32_t c, int32_t r) const;
  // Writes s into every cell (Changed per cell); an empty s does Clear.
  void Fill(const ShortString& s);
  // The same with UTF-16 text, checked once as SetText checks it.
  void Fill(const String& s) { Fill(CellBytes(s)); }
  // Empties every cell, drops the sort order, zeroes all attributes and
  // shrinks the pool to one block; the size stays. No Changed.
  void Clear();
  // True when every cell of the column is empty or blanks; also for a column
  // outside the table.
  bool ColumnEmpty(int32_t ACol) const;
  // The same over columns 1..NrOfColumns of a row (column 0 is not examined).
  bool RowEmpty(int32_t ARow) const;

  // ---- attributes; a row's attribute travels with the row when sorting
  // A byte of the caller's own per row; 0 outside the table, where writes
  // are ignored.
  uint8_t GetRowAttrib(int32_t r) const;
  void SetRowAttrib(int32_t r, uint8_t b);
  // A byte of the caller's own per column, in the same way.
  uint8_t GetColAttrib(int32_t c) const;
  void SetColAttrib(int32_t c, uint8_t b);

  // ---- rows (logical; a pending sort order is kept)
  // Inserts an empty row at r (1..NrOfRows); others do nothing.
  void InsertRow(int32_t r);
  // Removes row r; the last remaining row is emptied instead.
  void RemoveRow(int32_t r);
  // Copies texts and attribute of row Source onto row Target.
  void CopyRow(int32_t Source, int32_t Target);
  // Packs each pool block, leaving every text unchanged. No Changed.
  void GarbageCollection();
  // Calls OnChange when assigned.
  void Changed() {
    if (FOnChange) FOnChange(this);
  }

  // ---- sorting (string_array_sort.cpp)
  // Comb sort of the rows by column Col (letters A-Z without case, then by
  // UTF-16 code units), ties by column ColSec when ColSec >= 1. Only the row
  // index changes. Reports progress through OnPercentDone.
  void Sort(int32_t Col, int32_t ColSec, bool Ascending);
  // A key made from a cell text alone (no other state), such as NumericSortKey.
  using TSortKeyFunc = std::function<String(const String& cellText)>;
  // Sorts exactly as Sort does with an OnBeforeSortExchange handler that sets
  // OutString to Key(InString), but calls Key once per row and key column
  // instead of at every comparison: the same exchanges and so the same order
  // at a fraction of the cost. OnBeforeSortExchange is not called. An empty
  // Key sorts like Sort without a handler.
  void SortByKey(int32_t Col, int32_t ColSec, bool Ascending, const TSortKeyFunc& Key);
  // Drops the pending order; calls Changed.
  void UnSort();
  // Makes the pending order physical. No Changed.
  void CommitSorting();
  // The physical row shown at logical row ix; -1 when ix is out of range.
  int32_t GetSortOrder(int32_t ix) const;
  // Shows physical row `position` at logical row ix; ignored when either is
  // out of range. The caller keeps the index a permutation.
  void SetSortOrder(int32_t ix, int32_t position);

  // ---- searching; bounds of -1 mean "all", others are clamped
  // First cell (row by row) containing FindStr; Col and row are set only on
  // success. An empty FindStr matches nothing.
  bool FindCell(const String& FindStr, bool MatchCase, int32_t ColLow, int32_t ColHigh,
                int32_t RowLow, int32_t RowHigh, int32_t& Col, int32_t& row) const;
  // First cell equal to FindStr (an empty FindStr finds empty cells).
  bool FindCellExact(const String& FindStr, bool MatchCase, int32_t ColLow, int32_t ColHigh,
                     int32_t RowLow, int32_t RowHigh, int32_t& Col, int32_t& row) const;
  // Bisection in a column sorted by code units (of the lower-cased texts when
  // MatchCase is false); reports the topmost equal row. On failure row is
  // the last row probed.
  bool FindCellInSortedColumn(const String& FindStr, bool MatchCase, int32_t ColIx, int32_t RowLow,
                              int32_t RowHigh, bool ColIsAscending, int32_t& row) const;

  // ---- XML form (string_array_xml.cpp); see the top of this header
  // Reads the strarray element with this DataID from a file; false (table
  // unchanged) when the file is missing, holds no such element or a damaged one.
  bool LoadFromXMLFile(const String& FName, const String& DataID);
  template <FileSystemPath P>
  bool LoadFromXMLFile(const P& fileName, const String& DataID) {
    return LoadFromXMLFile(PathToString(fileName), DataID);
  }
  // Writes the table as a standalone XML document. I/O errors raise EInOutError.
  void SaveAsXMLFile(const String& FName, const String& DataID);
  template <FileSystemPath P>
  void SaveAsXMLFile(const P& fileName, const String& DataID) {
    SaveAsXMLFile(PathToString(fileName), DataID);
  }
  // Reads on from the current line of an open text file up to the first
  // strarray element with this DataID (its closing line is consumed); false
  // and table unchanged when none is found or it is damaged.
  bool ReadFromOpenXMLFile(TTextFile& f, const String& DataID);
  // Writes the strarray element to an open text file; with Standalone the
  // XML declaration goes first.
  void WriteToOpenXMLFile(TTextFile& f, bool Standalone, const String& DataID);
  // ReadFromOpenXMLFile on a document in memory.
  bool ReadFromXMLText(std::string_view document, const String& DataID);
  // The element as WriteToOpenXMLFile writes it, as text in memory.
  std::string XMLText(bool Standalone, const String& DataID) const;

  // ---- events
  // Called by Changed: after cell writes and size changes.
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent value) { FOnChange = std::move(value); }
  // Called with the percentage done while a sort runs.
  const TOnPercentDoneEvent& OnPercentDone() const { return FOnPercentDone; }
  void SetOnPercentDone(TOnPercentDoneEvent value) { FOnPercentDone = std::move(value); }
  // Turns a cell's text into the text that Sort compares; called for every
  // comparison while it is assigned.
  const TBeforeSortExchgEvent& OnBeforeSortExchange() const { return FOnBefSortExc; }
  void SetOnBeforeSortExchange(TBeforeSortExchgEvent value) { FOnBefSortExc = std::move(value); }

 protected:
  // OutString = InString, then the OnBeforeSortExchange handler may change it.
  void BeforeSortExchange(const String& InString, String& OutString);
  // FindCell (Exact false) and FindCellExact (Exact true).
  bool FindCellIntern(const String& FindStr, bool MatchCase, int32_t ColLow, int32_t ColHigh,
                      int32_t RowLow, int32_t RowHigh, int32_t& Col, int32_t& row,
                      bool Exact) const;

 private:
  int32_t Phys(int32_t r) const {
    return FSortIx.empty() ? r : FSortIx[static_cast<size_t>(r - 1)];
  }
  uint32_t& Ref(int32_t c, int32_t p) {
    return FPoiArray[static_cast<size_t>(c)][static_cast<size_t>(p - 1)];
  }
  uint32_t Ref(int32_t c, int32_t p) const {
    return FPoiArray[static_cast<size_t>(c)][static_cast<size_t>(p - 1)];
  }
  std::string_view PhysText(int32_t c, int32_t p) const {
    const uint32_t ref = Ref(c, p);
    return ref == 0 ? std::string_view() : FPool.Text(ref);
  }
  // Stores into physical cell (c, p) without notification; texts longer
  // than 255 bytes are cut.
  void StoreCell(int32_t c, int32_t p, std::string_view text) {
    uint32_t& ref = Ref(c, p);
    const uint32_t stored = FPool.Store(ref, text.substr(0, 255));
    // A 16-bit block number cannot address more blocks: refuse rather than
    // hand out references that wrap around onto other cells' texts.
    if (stored == 0) RaisePoolFull();
    ref = stored;
  }
  [[noreturn]] void RaisePoolFull() const;
  // The text as the Windows-1252 bytes of one cell; raises as SetText does.
  static ShortString CellBytes(std::u16string_view s);
  // Copies the texts and the attribute of physical row `from` onto `to`.
  void MovePhysRow(int32_t from, int32_t to);
  // Writes the empty text into every cell of physical row p, attribute 0.
  void EmptyPhysRow(int32_t p);
  // Sets the size without touching the sort index and without Changed;
  // false when memory runs out (nothing changes then).
  bool Reshape(int32_t Nc, int32_t Nr);
  // Drops the row index: the identity order needs none.
  void ResetSortIndex();
  // Gives the identity order an explicit index before it is changed.
  void MaterializeSortIx();
  // Gives the row attributes storage before a non-zero one is written.
  void MaterializeRowAttrib();
  template <typename Key>
  void SortPrepared(int32_t Col, int32_t ColSec, bool Ascending);
  void SortWithHook(int32_t Col, int32_t ColSec, bool Ascending);
  template <typename Key>
  void SortWithKeys(int32_t Col, int32_t ColSec, bool Ascending, const TSortKeyFunc& key);
  void ReportPercent(int32_t percent);
  bool ReadXmlBody(TSimpleXmlReader& rd);

  int32_t FNCol = 1;
  int32_t FNRow = 1;
  int32_t FAllocRowsBy = 10;
  int32_t FRAllocated = 10;
  detail::TCellPool FPool;
  // [column][physical row - 1]; each column holds at least FRAllocated
  // entries, and every entry past row FNRow is 0.
  std::vector<std::vector<uint32_t>> FPoiArray;
  // Entry i-1: the physical row (1-based) shown at logical row i; empty while
  // the order is the physical one, so an unsorted table pays nothing for it.
  std::vector<int32_t> FSortIx;
  // Per physical row; empty while every attribute is 0.
  std::vector<uint8_t> FRowAttrib;
  std::vector<uint8_t> FColAttrib;  // columns 1..FNCol
  TNotifyEvent FOnChange;
  TBeforeSortExchgEvent FOnBefSortExc;
  TOnPercentDoneEvent FOnPercentDone;
};

// A sort key that orders numbers by value before all texts: cells that
// TryStrToFloat reads as a finite or infinite number become "0" and five
// characters that carry the double's bits in an order-keeping form (-0 sorts
// with 0); other cells (NaN included) become "1" and the text. Meant for
// SortByKey or OnBeforeSortExchange.
String NumericSortKey(const String& cellText);

}  // namespace qiv
