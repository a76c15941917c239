// qiv/dstruct/byte_matrix.h
//
// TByteMatrix: a two-dimensional array of bytes addressed by 1-based column
// and row, whose bytes can also be used as eight bits each (bit 0 the least
// significant), with mirroring, filling and bitwise combination. Every change
// of content except CombineWith and Assign calls OnChange.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "qiv/dstruct/logic_op.h"
#include "qiv/platform/object.h"
#include "qiv/qivbase/errors.h"
#include "qiv/qivbase/types.h"

namespace qiv {

// A matrix of bytes, columns 1..NrOfColumns and rows 1..NrOfRows, that also
// serves as a matrix of bits.
class TByteMatrix : public TComponent {
 public:
  // A 1 x 1 matrix holding 0.
  explicit TByteMatrix(TComponent* AOwner);
  String ClassName() const override { return u"TByteMatrix"; }

  // From another TByteMatrix: dimensions, bytes and its OnChange handler,
  // without notification; other sources go to the base.
  void Assign(TPersistent* Source) override;
  // Into a TByteMatrix: Dest->Assign(this); otherwise the base behaviour.
  void AssignTo(TPersistent* Dest) override;

  // The size.
  int32_t NrOfColumns() const { return FNrCols; }
  int32_t NrOfRows() const { return FNrRows; }
  // Resize with the value (below 1 taken as 1) and the other dimension kept.
  void SetNrOfColumns(int32_t value);
  void SetNrOfRows(int32_t value);
  // Reallocates to the new size, keeping the bytes inside both the old and the
  // new bounds (new bytes 0), and calls Changed. False, with nothing changed,
  // when the size is the same or either value is <= 0. Raises
  // EQIVDStructError "Component \"<name>\": not enough memory on heap" when
  // the storage cannot be allocated.
  bool Resize(int32_t NrColumns, int32_t NrRows);

  // The byte at column ix, row iy; 0 outside the matrix.
  uint8_t GetByte(int32_t ix, int32_t iy) const;
  // Stores the byte and calls Changed; ignored outside the matrix.
  void SetByte(int32_t ix, int32_t iy, uint8_t value);
  // Bit ixBit (0..7) of a byte; false outside the matrix or for other ixBit.
  bool GetBit(int32_t ix, int32_t iy, int32_t ixBit) const;
  // Sets, clears or complements bit ixBit and calls Changed; ignored (no
  // notification) outside the matrix or for ixBit outside 0..7.
  void SetBit(int32_t ix, int32_t iy, int32_t ixBit, bool value);
  // Complements the bit, as SetBit does.
  void ToggleBit(int32_t col, int32_t row, int32_t ixBit);

  // Every byte = value; Changed.
  void Fill(uint8_t value);
  // Exchanges column i with column NrOfColumns + 1 - i (rows likewise); Changed.
  void MirrorColumns();
  void MirrorRows();
  // Applies Operation byte by byte with a matrix of equal dimensions; does
  // nothing otherwise (also for null). No notification.
  void CombineWith(const TByteMatrix* SecondByteMatrix, TLogicOp Operation);

  // Calls OnChange(this) when a handler is assigned.
  void Changed();
  // The handler Changed calls.
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent value) { FOnChange = std::move(value); }

 private:
  bool Inside(int32_t ix, int32_t iy) const {
    return ix >= 1 && ix <= FNrCols && iy >= 1 && iy <= FNrRows;
  }
  // Bytes are stored column by column: column ix occupies FNrRows bytes.
  std::size_t Offset(int32_t ix, int32_t iy) const {
    return static_cast<std::size_t>(ix - 1) * static_cast<std::size_t>(FNrRows) +
           static_cast<std::size_t>(iy - 1);
  }

  int32_t FNrCols = 1;
  int32_t FNrRows = 1;
  TBytes FByteMat;
  TNotifyEvent FOnChange;
};

}  // namespace qiv
