/*
 * Tests the bit field through its public routines: the inclusive index range 0..Size, resizing,
 * inversion, listing, each combining operation, exact random fill counts and the three copy
 * routes. Several tests grow the field after an operation, so any bits left set above the old Size
 * would show up. The random tests assign RandSeed first, which makes the drawn positions repeat.
 */
#include "qiv/dstruct/bit_field.h"

#include <gtest/gtest.h>

#include "qiv/platform/random.h"

namespace qiv {
namespace {

TEST(BitFldTest, NewFieldAddressesBitsZeroToSize) {
  TBitFld f(nullptr);
  EXPECT_EQ(f.Size(), 1000);
  EXPECT_EQ(f.FirstTrueBit(), -1);
  // Bit 1000 lies inside a default field; 1001 and -1 lie outside and are ignored, so only one bit
  // ends up set.
  f.SetBit(1000, true);
  f.SetBit(1001, true);
  f.SetBit(-1, true);
  EXPECT_EQ(f.CountTrueBits(), 1);
  EXPECT_EQ(f.FirstTrueBit(), 1000);
  EXPECT_TRUE(f.GetBit(1000));
  EXPECT_FALSE(f.GetBit(1001));
  EXPECT_FALSE(f.GetBit(-1));
  f.ToggleBit(1000);
  f.ToggleBit(1001);
  EXPECT_EQ(f.CountTrueBits(), 0);
}

TEST(BitFldTest, SetSizeKeepsBitsAndIgnoresNonPositive) {
  TBitFld f(nullptr);
  f.SetBit(5, true);
  // Zero and negative sizes are ignored. Shrinking to 20 keeps bit 5, and growing to 5000 keeps
  // both bits.
  f.SetSize(0);
  f.SetSize(-5);
  EXPECT_EQ(f.Size(), 1000);
  f.SetSize(20);
  f.SetBit(20, true);
  EXPECT_EQ(f.CountTrueBits(), 2);
  f.SetSize(5000);
  EXPECT_TRUE(f.GetBit(5));
  EXPECT_TRUE(f.GetBit(20));
  EXPECT_EQ(f.CountTrueBits(), 2);
}

TEST(BitFldTest, InvertCoversExactlyTheFieldAndLeavesNoStaleBits) {
  TBitFld f(nullptr);
  f.Invert();
  EXPECT_EQ(f.CountTrueBits(), 1001);
  // The list starts with one entry, so an empty result shows that MakeListOfBits resized it.
  TIntArray list{99};
  f.MakeListOfBits(list, false);
  EXPECT_TRUE(list.empty());
  // Bits beyond the old end must not appear when the field grows.
  f.SetSize(1100);
  // The count is 1001 and not 1008, because the inverted bits 1001..1007 of byte 125 were cleared.
  EXPECT_EQ(f.CountTrueBits(), 1001);
  EXPECT_EQ(f.FirstTrueBit(), 0);
  EXPECT_FALSE(f.GetBit(1001));
}

TEST(BitFldTest, MakeListOfBitsListsAscending) {
  TBitFld f(nullptr);
  f.SetSize(17);
  // The bits are set out of order, and the list still comes back ascending; 18 bits minus 3 set
  // leaves 15 clear ones, from 0 to 16.
  for (int ix : {17, 3, 8}) f.SetBit(ix, true);
  TIntArray list;
  f.MakeListOfBits(list, true);
  EXPECT_EQ(list, (TIntArray{3, 8, 17}));
  f.MakeListOfBits(list, false);
  EXPECT_EQ(list.size(), 15u);
  EXPECT_EQ(list.front(), 0);
  EXPECT_EQ(list.back(), 16);
}

TEST(BitFldTest, CombineWithAppliesEachOperation) {
  struct Case {
    TLogicOp op;
    bool expected[4];  // for (a,b) = (0,0), (0,1), (1,0), (1,1)
  };
  const Case cases[] = {
      {TLogicOp::loAND, {false, false, false, true}},
      {TLogicOp::loOR, {false, true, true, true}},
      {TLogicOp::loXOR, {false, true, true, false}},
      {TLogicOp::loANDNot, {false, false, true, false}},
      {TLogicOp::loORNot, {true, false, true, true}},
      {TLogicOp::loXORNot, {true, false, false, true}},
  };
  for (const Case& c : cases) {
    TBitFld a(nullptr), b(nullptr);
    a.SetSize(3);
    b.SetSize(3);
    // a holds bits 2 and 3 and b holds bits 1 and 3, so bits 0..3 carry the pairs (0,0), (0,1),
    // (1,0), (1,1).
    a.SetBit(2, true);
    a.SetBit(3, true);
    b.SetBit(1, true);
    b.SetBit(3, true);
    a.CombineWith(&b, c.op);
    for (int ix = 0; ix < 4; ++ix)
      EXPECT_EQ(a.GetBit(ix), c.expected[ix]) << "op " << Ord(c.op) << " bit " << ix;
    // The "not" operations must not leave set bits beyond the field.
    a.SetSize(100);
    EXPECT_EQ(a.FirstTrueBit() <= 3, a.CountTrueBits() > 0);
    // Bit 4 shares byte 0 with the field, and after growth it must read clear.
    EXPECT_FALSE(a.GetBit(4));
  }
}

TEST(BitFldTest, CombineWithOtherSizeOrNullDoesNothing) {
  TBitFld a(nullptr), b(nullptr);
  a.SetBit(1, true);
  b.SetSize(999);
  b.SetBit(1, true);
  // b has Size 999, so the loANDNot that would clear bit 1 is skipped, and so is the null call.
  a.CombineWith(&b, TLogicOp::loANDNot);
  a.CombineWith(nullptr, TLogicOp::loANDNot);
  EXPECT_TRUE(a.GetBit(1));
}

TEST(BitFldTest, RandomFillSetsExactCounts) {
  RandSeed = 12345;
  TBitFld f(nullptr);
  // Integer fills, then percentage fills (clamped, count rounded).
  for (auto [nBits, expected] :
       {std::pair{1000, 1000}, {2000, 1000}, {-3, 0}, {600, 600}, {10, 10}, {0, 0}}) {
    f.RandomFill(int32_t{nBits});
    EXPECT_EQ(f.CountTrueBits(), expected) << nBits;
  }
  for (auto [percent, expected] :
       {std::pair{100.0, 1000}, {250.0, 1000}, {-1.0, 0}, {33.3, 333}, {50.05, 500}}) {
    f.RandomFill(percent);
    EXPECT_EQ(f.CountTrueBits(), expected) << percent;
  }
  // Full fills leave nothing set beyond the field.
  f.RandomFill(int32_t{1000});
  f.SetSize(2000);
  EXPECT_LE(f.CountTrueBits(), 1000);
}

TEST(BitFldTest, RandomFillFollowsTheProcessSeed) {
  TBitFld a(nullptr), b(nullptr);
  RandSeed = 7;
  a.RandomFill(int32_t{100});
  // Resetting the seed between the two fills makes both draw the same positions.
  RandSeed = 7;
  b.RandomFill(int32_t{100});
  TIntArray la, lb;
  a.MakeListOfBits(la, true);
  b.MakeListOfBits(lb, true);
  EXPECT_EQ(la, lb);
}

TEST(BitFldTest, AssignAndCloneCopySizeAndBits) {
  TBitFld src(nullptr), viaAssign(nullptr), viaClone(nullptr), viaAssignTo(nullptr);
  src.SetSize(50);
  src.SetBit(49, true);
  viaAssign.Assign(&src);
  viaClone.Clone(&src);
  src.AssignTo(&viaAssignTo);
  for (TBitFld* f : {&viaAssign, &viaClone, &viaAssignTo}) {
    EXPECT_EQ(f->Size(), 50);
    EXPECT_EQ(f->CountTrueBits(), 1);
    EXPECT_TRUE(f->GetBit(49));
  }
  // A null source leaves the size unchanged.
  viaClone.Clone(nullptr);
  EXPECT_EQ(viaClone.Size(), 50);
}

}  // namespace
}  // namespace qiv
