// qiv/dstruct/bit_field.h
//
// TBitFld: a one-dimensional field of bits with counting, searching, random
// filling, listing and bitwise combination, for sets, masks and random
// selections. A field of Size N addresses the N + 1 bits 0..N.
#pragma once

#include <cstdint>

#include "qiv/dstruct/logic_op.h"
#include "qiv/platform/object.h"
#include "qiv/qivbase/errors.h"
#include "qiv/qivbase/types.h"

namespace qiv {

// A field of bits with indexes 0..Size().
class TBitFld : public TComponent {
 public:
  // Size 1000, all bits clear. Raises EQIVDStructError "Component \"<name>\":
  // not enough memory on heap" when the storage cannot be allocated.
  explicit TBitFld(TComponent* AOwner);
  String ClassName() const override { return u"TBitFld"; }

  // From another TBitFld: its size and bits; other sources go to the base.
  void Assign(TPersistent* Source) override;
  // Into a TBitFld: Dest->Assign(this); otherwise the base behaviour.
  void AssignTo(TPersistent* Dest) override;
  // Takes Source's size (through SetSize) and bits; a null Source does nothing.
  void Clone(TBitFld* Source);

  // The highest bit index; the field holds Size() + 1 bits.
  int32_t Size() const { return FSize; }
  // Resizes, keeping the bits that stay inside; new bits are clear. Values
  // <= 0 and the current size are ignored. Raises EQIVDStructError when the
  // storage cannot be allocated.
  void SetSize(int32_t value);

  // Clears every bit.
  void Clear();
  // Bit ix for ix in 0..Size(); false outside.
  bool GetBit(int32_t ix) const;
  // Sets or clears / complements bit ix; ignored outside 0..Size().
  void SetBit(int32_t ix, bool value);
  // Complements bit ix; ignored outside 0..Size().
  void ToggleBit(int32_t ix);

  // Number of set bits.
  int32_t CountTrueBits() const;
  // Index of the lowest set bit, or -1 when none is set.
  int32_t FirstTrueBit() const;
  // BitList receives, ascending, the indexes of all bits equal to State.
  void MakeListOfBits(TIntArray& BitList, bool State) const;
  // Complements every bit.
  void Invert();
  // Applies Operation bit by bit with SecondBArray; does nothing when it is
  // null or of another size.
  void CombineWith(const TBitFld* SecondBArray, TLogicOp Operation);
  // Sets Percent % of Size() bits (Percent clamped to 0..100, the count
  // rounded) at random positions and clears the others.
  void RandomFill(double Percent);
  // Sets NBits bits (clamped to 0..Size()) at random positions and clears the
  // others. Draws from the process-wide generator.
  void RandomFill(int32_t NBits);

 private:
  void SetRandBitsIntern(int32_t n);
  void ResizeStorage(int32_t size);
  // Clears the storage bits above Size(), so that enlarging the field never
  // brings stale bits to light.
  void ClearSpareBits();

  int32_t FSize = 0;
  TBytes FBitArray;
};

}  // namespace qiv
