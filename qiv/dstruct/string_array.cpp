#include "qiv/dstruct/string_array.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "qiv/dstruct/alloc_error.h"
#include "qiv/platform/text.h"
#include "qiv/qivbase/errors.h"

namespace qiv {

namespace {

bool AllBlanks(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

TStringArray::TStringArray(TComponent* AOwner) try : TComponent(AOwner) {
  FPoiArray.assign(2, std::vector<uint32_t>(10, 0));
  FColAttrib.assign(1, 0);
} catch (const std::bad_alloc&) {
  throw EQIVDStructError(u"Class TStringArray: failed to initialize (out of memory)");
}

// ---------------------------------------------------------------- size

bool TStringArray::Reshape(int32_t Nc, int32_t Nr) {
  if (Nc != FNCol || Nr > FRAllocated) {
    const int64_t alloc = int64_t{FAllocRowsBy} * ((Nr - 1) / FAllocRowsBy + 1);
    if (alloc > std::numeric_limits<int32_t>::max()) return false;
    const auto rows = static_cast<size_t>(alloc);
    // Storage only grows here, so a failure half-way leaves the table as it
    // was (larger vectors are harmless: entries past FNRow stay 0).
    try {
      if (FPoiArray.size() < static_cast<size_t>(Nc) + 1) FPoiArray.resize(Nc + 1);
      for (int32_t c = 0; c <= Nc; ++c)
        if (FPoiArray[c].size() < rows) FPoiArray[c].resize(rows, 0);
      if (!FSortIx.empty() && FSortIx.size() < rows) FSortIx.resize(rows, 0);
      if (!FRowAttrib.empty() && FRowAttrib.size() < rows) FRowAttrib.resize(rows, 0);
      if (FColAttrib.size() < static_cast<size_t>(Nc)) FColAttrib.resize(Nc, 0);
    } catch (const std::bad_alloc&) {
      return false;
    } catch (const std::length_error&) {
      return false;
    }
    FRAllocated = static_cast<int32_t>(alloc);
  }
  // Rows leaving the range are cleared now, so rows entering later are empty.
  if (Nr < FNRow) {
    for (int32_t c = 0; c <= std::min(Nc, FNCol); ++c)
      std::fill(FPoiArray[c].begin() + Nr, FPoiArray[c].begin() + FNRow, 0u);
    if (!FRowAttrib.empty())
      std::fill(FRowAttrib.begin() + Nr, FRowAttrib.begin() + FNRow, uint8_t{0});
  }
  if (Nc < FNCol) {
    FPoiArray.resize(Nc + 1);
    FColAttrib.resize(Nc);
  }
  FNCol = Nc;
  FNRow = Nr;
  return true;
}

void TStringArray::ResetSortIndex() {
  std::vector<int32_t>().swap(FSortIx);
}

void TStringArray::MaterializeSortIx() {
  if (!FSortIx.empty()) return;
  FSortIx.assign(static_cast<size_t>(FRAllocated), 0);
  std::iota(FSortIx.begin(), FSortIx.begin() + FNRow, 1);
}

void TStringArray::MaterializeRowAttrib() {
  if (FRowAttrib.empty()) FRowAttrib.assign(static_cast<size_t>(FRAllocated), 0);
}

bool TStringArray::Resize(int32_t Nc, int32_t Nr) {
  if (Nc == FNCol && Nr == FNRow) return true;
  if (Nc <= 0 || Nr <= 0) return false;
  // A new size drops a pending order.
  const bool ok = Reshape(Nc, Nr);
  if (ok) ResetSortIndex();
  Changed();
  return ok;
}

int32_t TStringArray::AddRow() {
  if (FNRow < std::numeric_limits<int32_t>::max()) SetNrOfRows(FNRow + 1);
  return FNRow;
}

// ---------------------------------------------------------------- cells

std::string_view TStringArray::CellView(int32_t c, int32_t r) const {
  if (c < 0 || c > FNCol || r < 1 || r > FNRow) return {};
  return PhysText(c, Phys(r));
}

void TStringArray::RaisePoolFull() const {
  detail::RaiseComponentError(*this, u"string pool full (65535 blocks)");
}

double TStringArray::GetAsNumber(int32_t c, int32_t r) const {
  const std::string_view stored = CellView(c, r);
  String text = AnsiToString(stored);
  const size_t b = text.find_first_not_of(u' ');
  if (b == String::npos) return 0;
  text = text.substr(b, text.find_last_not_of(u' ') - b + 1);
  bool plausible = true;
  for (Char& ch : text) {
    if (ch == u',') ch = u'.';
    // Only the characters of a decimal literal; this keeps out the words
    // and hexadecimal forms a general number parser might take.
    if (!((ch >= u'0' && ch <= u'9') || ch == u'.' || ch == u'+' || ch == u'-' || ch == u'e' ||
          ch == u'E'))
      plausible = false;
  }
  double value = 0;
  if (!plausible || !TryStrToFloat(text, value) || !std::isfinite(value)) {
    throw EQIVDStructError(u"Class TStringArray: invalid numeric string: [" + IntToStr(c) + u"," +
                           IntToStr(r) + u"]: " + AnsiToString(stored));
  }
  return value;
}

int32_t TStringArray::GetAsInteger(int32_t c, int32_t r) const {
  const double v = GetAsNumber(c, r);
  if (v < -2147483647.0) return -2147483647;
  if (v > 2147483647.0) return 2147483647;
  return static_cast<int32_t>(std::nearbyint(v));  // default rounding: half to even
}

ShortString TStringArray::CellBytes(std::u16string_view s) {
  std::string bytes = StringToAnsiChecked(s);
  if (bytes.size() > 255) {
    throw EConvertError(u"Text of " + IntToStr(static_cast<int64_t>(bytes.size())) +
                        u" characters does not fit a cell of 255");
  }
  return bytes;
}

void TStringArray::Fill(const ShortString& s) {
  if (s.empty()) {
    Clear();
    return;
  }
  for (int32_t c = 0; c <= FNCol; ++c)
    for (int32_t r = 1; r <= FNRow; ++r) SetString(c, r, s);
}

void TStringArray::Clear() {
  for (int32_t c = 0; c <= FNCol; ++c)
    std::fill(FPoiArray[c].begin(), FPoiArray[c].begin() + FNRow, 0u);
  ResetSortIndex();
  std::vector<uint8_t>().swap(FRowAttrib);
  std::fill(FColAttrib.begin(), FColAttrib.end(), uint8_t{0});
  FPool.Reset();
}

bool TStringArray::ColumnEmpty(int32_t ACol) const {
  if (ACol < 0 || ACol > FNCol) return true;
  for (int32_t p = 1; p <= FNRow; ++p)
    if (!AllBlanks(PhysText(ACol, p))) return false;
  return true;
}

bool TStringArray::RowEmpty(int32_t ARow) const {
  if (ARow < 1 || ARow > FNRow) return true;
  const int32_t p = Phys(ARow);
  for (int32_t c = 1; c <= FNCol; ++c)
    if (!AllBlanks(PhysText(c, p))) return false;
  return true;
}

// ---------------------------------------------------------------- attributes

uint8_t TStringArray::GetRowAttrib(int32_t r) const {
  return (r < 1 || r > FNRow || FRowAttrib.empty()) ? 0 : FRowAttrib[Phys(r) - 1];
}

void TStringArray::SetRowAttrib(int32_t r, uint8_t b) {
  if (r < 1 || r > FNRow) return;
  if (b != 0) MaterializeRowAttrib();
  if (!FRowAttrib.empty()) FRowAttrib[Phys(r) - 1] = b;
  Changed();
}

uint8_t TStringArray::GetColAttrib(int32_t c) const {
  return (c < 1 || c > FNCol) ? 0 : FColAttrib[c - 1];
}

void TStringArray::SetColAttrib(int32_t c, uint8_t b) {
  if (c < 1 || c > FNCol) return;
  FColAttrib[c - 1] = b;
  Changed();
}

// ---------------------------------------------------------------- rows

void TStringArray::MovePhysRow(int32_t from, int32_t to) {
  // Texts are copied like SetString does (never-written cells included), not
  // their references, so no two cells ever share pool space.
  for (int32_t c = 0; c <= FNCol; ++c) StoreCell(c, to, PhysText(c, from));
  if (!FRowAttrib.empty()) FRowAttrib[to - 1] = FRowAttrib[from - 1];
}

void TStringArray::EmptyPhysRow(int32_t p) {
  for (int32_t c = 0; c <= FNCol; ++c) StoreCell(c, p, {});
  if (!FRowAttrib.empty()) FRowAttrib[p - 1] = 0;
}

void TStringArray::InsertRow(int32_t r) {
  if (r < 1 || r > FNRow || FNRow == std::numeric_limits<int32_t>::max()) return;
  const int32_t oldRows = FNRow;
  const int32_t p = Phys(r);
  if (!Reshape(FNCol, oldRows + 1)) return;
  for (int32_t q = oldRows; q >= p; --q) MovePhysRow(q, q + 1);
  EmptyPhysRow(p);
  // Inserting into the physical order leaves it the physical order.
  if (FSortIx.empty()) {
    Changed();
    return;
  }
  for (int32_t i = oldRows; i >= r; --i) FSortIx[i] = FSortIx[i - 1];
  for (int32_t i = 0; i <= oldRows; ++i)
    if (FSortIx[i] >= p) ++FSortIx[i];
  FSortIx[r - 1] = p;
  Changed();
}

void TStringArray::RemoveRow(int32_t r) {
  if (r < 1 || r > FNRow) return;
  if (FNRow == 1) {
    EmptyPhysRow(1);
    Changed();
    return;
  }
  const int32_t p = Phys(r);
  for (int32_t q = p + 1; q <= FNRow; ++q) MovePhysRow(q, q - 1);
  if (FSortIx.empty()) {  // removing from the physical order keeps it one
    Reshape(FNCol, FNRow - 1);
    Changed();
    return;
  }
  FSortIx.erase(FSortIx.begin() + (r - 1));
  FSortIx.push_back(0);  // keeps the allocated length
  // An index written through SetSortOrder may show the removed row twice.
  // When that row was the last physical one, its other entry would point
  // past the table, where writes leave references that Clear and
  // GarbageCollection never see; it moves to the new last row instead.
  for (int32_t i = 0; i < FNRow - 1; ++i)
    if (FSortIx[i] > p || FSortIx[i] >= FNRow) --FSortIx[i];
  Reshape(FNCol, FNRow - 1);  // shrinking allocates nothing
  Changed();
}

void TStringArray::CopyRow(int32_t Source, int32_t Target) {
  if (Source < 1 || Source > FNRow || Target < 1 || Target > FNRow) return;
  const int32_t from = Phys(Source);
  const int32_t to = Phys(Target);
  if (from != to) MovePhysRow(from, to);
  Changed();
}

void TStringArray::GarbageCollection() {
  FPool.Compact([this](auto&& visit) {
    for (int32_t c = 0; c <= FNCol; ++c)
      for (int32_t p = 1; p <= FNRow; ++p) visit(Ref(c, p));
  });
}

}  // namespace qiv
