/*
 * Stores the matrix as one byte vector, column after column, so column c, row r sits at (c - 1) *
 * FNrRows + r - 1 and each column is a contiguous run. Accessors check bounds with Inside before
 * computing an offset; outside the matrix they return 0 or false and ignore writes. Every mutator
 * except CombineWith and Assign ends with Changed, which calls the OnChange handler when one is
 * set. Resize builds the new vector before touching the old one, so a raised allocation error
 * leaves the dimensions and bytes unchanged.
 */
#include "qiv/dstruct/byte_matrix.h"

#include <algorithm>

#include "qiv/dstruct/alloc_error.h"

namespace qiv {

TByteMatrix::TByteMatrix(TComponent* AOwner) : TComponent(AOwner) {
  // One zero byte matches the default 1 x 1 dimensions.
  detail::AllocateOrRaise(*this, [&] { FByteMat.assign(1, 0); });
}

void TByteMatrix::Assign(TPersistent* Source) {
  if (auto* src = dynamic_cast<TByteMatrix*>(Source)) {
    if (src == this) return;
    detail::AllocateOrRaise(*this, [&] { FByteMat = src->FByteMat; });
    FNrCols = src->FNrCols;
    FNrRows = src->FNrRows;
    // The handler is copied too, so later changes to this matrix reach the source's listener; no
    // Changed call is made here.
    FOnChange = src->FOnChange;
    return;
  }
  TComponent::Assign(Source);
}

void TByteMatrix::AssignTo(TPersistent* Dest) {
  if (!AssignToSameClass(*this, Dest)) TComponent::AssignTo(Dest);
}

void TByteMatrix::SetNrOfColumns(int32_t value) {
  // Values below 1 become 1, and Resize then returns without change if the result equals the
  // current size.
  Resize(std::max(value, 1), FNrRows);
}

void TByteMatrix::SetNrOfRows(int32_t value) {
  Resize(FNrCols, std::max(value, 1));
}

bool TByteMatrix::Resize(int32_t NrColumns, int32_t NrRows) {
  // These checks come before any allocation, so neither case calls Changed.
  if (NrColumns <= 0 || NrRows <= 0 || (NrColumns == FNrCols && NrRows == FNrRows)) return false;
  TBytes resized;
  detail::AllocateOrRaise(*this, [&] {
    resized.assign(static_cast<std::size_t>(NrColumns) * static_cast<std::size_t>(NrRows), 0);
  });
  const int32_t keepCols = std::min(NrColumns, FNrCols);
  const auto keepRows = static_cast<std::size_t>(std::min(NrRows, FNrRows));
  // Copies the overlap one column at a time, reading with Offset in the old FNrRows layout and
  // writing at c * NrRows. Going from 4 x 3 to 2 x 5 copies rows 1..3 of columns 1 and 2 and
  // leaves rows 4..5 zero.
  for (int32_t c = 0; c < keepCols; ++c) {
    const auto from = FByteMat.begin() + static_cast<std::ptrdiff_t>(Offset(c + 1, 1));
    std::copy(from, from + static_cast<std::ptrdiff_t>(keepRows),
              resized.begin() + static_cast<std::ptrdiff_t>(c) * NrRows);
  }
  FByteMat.swap(resized);
  // The dimensions change only after the copy, because Offset above depends on the old FNrRows.
  FNrCols = NrColumns;
  FNrRows = NrRows;
  Changed();
  return true;
}

uint8_t TByteMatrix::GetByte(int32_t ix, int32_t iy) const {
  // Inside comes first because Offset itself checks no bounds.
  return Inside(ix, iy) ? FByteMat[Offset(ix, iy)] : 0;
}

void TByteMatrix::SetByte(int32_t ix, int32_t iy, uint8_t value) {
  if (!Inside(ix, iy)) return;
  FByteMat[Offset(ix, iy)] = value;
  Changed();
}

bool TByteMatrix::GetBit(int32_t ix, int32_t iy, int32_t ixBit) const {
  if (!Inside(ix, iy) || ixBit < 0 || ixBit > 7) return false;
  return (FByteMat[Offset(ix, iy)] >> ixBit) & 1u;
}

void TByteMatrix::SetBit(int32_t ix, int32_t iy, int32_t ixBit, bool value) {
  if (!Inside(ix, iy) || ixBit < 0 || ixBit > 7) return;
  const uint8_t mask = static_cast<uint8_t>(1u << ixBit);
  uint8_t& b = FByteMat[Offset(ix, iy)];
  b = value ? static_cast<uint8_t>(b | mask) : static_cast<uint8_t>(b & ~mask);
  Changed();
}

void TByteMatrix::ToggleBit(int32_t col, int32_t row, int32_t ixBit) {
  if (!Inside(col, row) || ixBit < 0 || ixBit > 7) return;
  FByteMat[Offset(col, row)] ^= static_cast<uint8_t>(1u << ixBit);
  Changed();
}

void TByteMatrix::Fill(uint8_t value) {
  std::fill(FByteMat.begin(), FByteMat.end(), value);
  Changed();
}

void TByteMatrix::MirrorColumns() {
  // Columns are contiguous runs of FNrRows bytes.
  for (int32_t c = 1; c <= FNrCols / 2; ++c) {
    const auto a = FByteMat.begin() + static_cast<std::ptrdiff_t>(Offset(c, 1));
    const auto b = FByteMat.begin() + static_cast<std::ptrdiff_t>(Offset(FNrCols + 1 - c, 1));
    // Column c pairs with FNrCols + 1 - c for c up to half the count; with an odd count the middle
    // column stays put, for example column 2 of 3.
    std::swap_ranges(a, a + FNrRows, b);
  }
  Changed();
}

void TByteMatrix::MirrorRows() {
  for (int32_t c = 1; c <= FNrCols; ++c) {
    const auto col = FByteMat.begin() + static_cast<std::ptrdiff_t>(Offset(c, 1));
    // Reversing each column's run swaps row r with row FNrRows + 1 - r.
    std::reverse(col, col + FNrRows);
  }
  Changed();
}

void TByteMatrix::CombineWith(const TByteMatrix* SecondByteMatrix, TLogicOp Operation) {
  if (SecondByteMatrix == nullptr || SecondByteMatrix->FNrCols != FNrCols ||
      SecondByteMatrix->FNrRows != FNrRows)
    return;
  // Equal dimensions mean equal vector sizes, so every byte is combined; no Changed call follows.
  detail::CombineBytes(FByteMat.data(), SecondByteMatrix->FByteMat.data(), FByteMat.size(),
                       Operation);
}

void TByteMatrix::Changed() {
  if (FOnChange) FOnChange(this);
}

}  // namespace qiv
