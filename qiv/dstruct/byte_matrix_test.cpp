/*
 * Tests the byte matrix's sizing, bounds checks, bit access, mirroring, combining and copying, and
 * counts OnChange calls through a handler that also records its sender. Number fills each byte
 * with a value that names its own column and row, so checks after Resize and mirroring can tell
 * where a byte came from. The last test forces an allocation to fail and checks both the error
 * text and that the matrix is unchanged.
 */
#include "qiv/dstruct/byte_matrix.h"

#include <gtest/gtest.h>

#include "qiv/qivbase/errors.h"

namespace qiv {
namespace {

// A matrix whose OnChange handler counts the notifications.
struct CountingMatrix {
  TByteMatrix m{nullptr};
  int changes = 0;
  TObject* lastSender = nullptr;
  CountingMatrix() {
    m.SetOnChange([this](TObject* sender) {
      lastSender = sender;
      ++changes;
    });
  }
};

// Fills cols x rows with the byte 10 * column + row.
void Number(TByteMatrix& m, int32_t cols, int32_t rows) {
  // Resize returns false when the matrix already has this size; the bytes are overwritten either
  // way.
  m.Resize(cols, rows);
  for (int32_t c = 1; c <= cols; ++c)
    for (int32_t r = 1; r <= rows; ++r) m.SetByte(c, r, static_cast<uint8_t>(10 * c + r));
}

TEST(ByteMatrixTest, ResizeKeepsOverlapAndRefusesNoChange) {
  CountingMatrix cm;
  TByteMatrix& m = cm.m;
  EXPECT_EQ(m.NrOfColumns(), 1);
  EXPECT_EQ(m.NrOfRows(), 1);
  m.SetByte(1, 1, 42);
  cm.changes = 0;
  EXPECT_TRUE(m.Resize(3, 2));
  EXPECT_EQ(cm.changes, 1);
  EXPECT_EQ(m.GetByte(1, 1), 42);
  EXPECT_EQ(m.GetByte(3, 2), 0);
  // The same size and non-positive sizes return false and notify nothing.
  EXPECT_FALSE(m.Resize(3, 2));
  EXPECT_FALSE(m.Resize(0, 5));
  EXPECT_FALSE(m.Resize(5, -1));
  EXPECT_EQ(cm.changes, 1);
  EXPECT_EQ(m.NrOfColumns(), 3);

  Number(m, 4, 3);
  // Going from 4 x 3 to 2 x 5 keeps columns 1..2, rows 1..3. Row 4 is new and column 3 now lies
  // outside, so both read 0.
  EXPECT_TRUE(m.Resize(2, 5));
  EXPECT_EQ(m.GetByte(2, 3), 23);
  EXPECT_EQ(m.GetByte(1, 1), 11);
  EXPECT_EQ(m.GetByte(2, 4), 0);
  EXPECT_EQ(m.GetByte(3, 1), 0);

  // -4 becomes 1 column. Growing to 7 rows then keeps rows 1..5 of column 1, so (1,2) still reads
  // 12.
  m.SetNrOfColumns(-4);
  EXPECT_EQ(m.NrOfColumns(), 1);
  m.SetNrOfRows(7);
  EXPECT_EQ(m.NrOfRows(), 7);
  EXPECT_EQ(m.GetByte(1, 2), 12);
}

TEST(ByteMatrixTest, OutOfRangeAccessIsSilent) {
  CountingMatrix cm;
  TByteMatrix& m = cm.m;
  m.Resize(2, 2);
  cm.changes = 0;
  // Each pair lies just outside the 2 x 2 matrix on one side.
  for (auto [c, r] : {std::pair{0, 1}, {3, 1}, {1, 0}, {1, 3}}) {
    m.SetByte(c, r, 1);
    m.SetBit(c, r, 0, true);
    m.ToggleBit(c, r, 0);
    EXPECT_EQ(m.GetByte(c, r), 0);
    EXPECT_FALSE(m.GetBit(c, r, 0));
  }
  for (int bit : {-1, 8}) {
    m.SetBit(1, 1, bit, true);
    m.ToggleBit(1, 1, bit);
    EXPECT_FALSE(m.GetBit(1, 1, bit));
  }
  EXPECT_EQ(cm.changes, 0);
  EXPECT_EQ(m.GetByte(1, 1), 0);
}

TEST(ByteMatrixTest, BitsOfAByte) {
  CountingMatrix cm;
  TByteMatrix& m = cm.m;
  // The byte goes 0x80, 0x81, 0x80, 0x84; clearing bit 7 afterwards leaves 0x04, which makes five
  // notifying calls.
  m.SetBit(1, 1, 7, true);
  m.SetBit(1, 1, 0, true);
  m.ToggleBit(1, 1, 0);
  m.ToggleBit(1, 1, 2);
  EXPECT_EQ(m.GetByte(1, 1), 0x84);
  EXPECT_TRUE(m.GetBit(1, 1, 7));
  EXPECT_FALSE(m.GetBit(1, 1, 0));
  m.SetBit(1, 1, 7, false);
  EXPECT_EQ(m.GetByte(1, 1), 0x04);
  EXPECT_EQ(cm.changes, 5);
  EXPECT_EQ(cm.lastSender, &m);
}

TEST(ByteMatrixTest, MirrorAndFill) {
  CountingMatrix cm;
  TByteMatrix& m = cm.m;
  Number(m, 3, 4);
  cm.changes = 0;
  // Columns 1 and 3 swap while column 2 stays, so (1,2) holds 32 and (3,4) holds 14.
  m.MirrorColumns();
  EXPECT_EQ(m.GetByte(1, 2), 32);
  EXPECT_EQ(m.GetByte(2, 2), 22);
  EXPECT_EQ(m.GetByte(3, 4), 14);
  // Within each column, rows 1 and 4 swap and so do rows 2 and 3, so (1,1) gets 34 and (2,2) gets
  // 23.
  m.MirrorRows();
  EXPECT_EQ(m.GetByte(1, 1), 34);
  EXPECT_EQ(m.GetByte(1, 4), 31);
  EXPECT_EQ(m.GetByte(2, 2), 23);
  m.Fill(9);
  EXPECT_EQ(m.GetByte(3, 4), 9);
  EXPECT_EQ(cm.changes, 3);
}

TEST(ByteMatrixTest, CombineWithAndAssignDoNotNotify) {
  CountingMatrix a;
  TByteMatrix b(nullptr);
  Number(a.m, 2, 2);
  b.Resize(2, 2);
  b.Fill(0x0F);
  a.changes = 0;
  // loANDNot keeps the bits of a that are absent from b: 21 & ~0x0F = 16.
  a.m.CombineWith(&b, TLogicOp::loANDNot);
  EXPECT_EQ(a.m.GetByte(2, 1), 21 & 0xF0);
  TByteMatrix other(nullptr);
  other.Resize(2, 3);
  // A 2 x 3 matrix differs from 2 x 2, so this call and the null call are ignored.
  a.m.CombineWith(&other, TLogicOp::loAND);
  a.m.CombineWith(nullptr, TLogicOp::loAND);
  EXPECT_EQ(a.m.GetByte(2, 1), 21 & 0xF0);

  // Assign copies dimensions, bytes and the handler.
  TByteMatrix copy(nullptr);
  copy.Assign(&a.m);
  EXPECT_EQ(a.changes, 0);
  EXPECT_EQ(copy.NrOfRows(), 2);
  EXPECT_EQ(copy.GetByte(2, 2), a.m.GetByte(2, 2));
  copy.Fill(1);  // the copied handler now hears the copy
  EXPECT_EQ(a.changes, 1);
  EXPECT_EQ(a.lastSender, &copy);
  TByteMatrix viaAssignTo(nullptr);
  // AssignTo a TByteMatrix goes through Assign and copies b's bytes, each 0x0F.
  b.AssignTo(&viaAssignTo);
  EXPECT_EQ(viaAssignTo.GetByte(2, 2), 0x0F);
}

TEST(ByteMatrixTest, ImpossibleSizeRaisesNotEnoughMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer aborts on impossible allocations";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the address sanitizer aborts on impossible allocations";
#endif
#endif
  TByteMatrix m(nullptr);
  m.SetName(u"Mat");
  m.SetByte(1, 1, 5);
  try {
    // INT32_MAX x INT32_MAX bytes cannot be allocated, and the error message names the component.
    m.Resize(INT32_MAX, INT32_MAX);
    FAIL() << "no error";
  } catch (const EQIVDStructError& e) {
    EXPECT_EQ(e.Message(), u"Component \"Mat\": not enough memory on heap");
  }
  // The new storage was never swapped in, so the size and bytes are the old ones.
  EXPECT_EQ(m.NrOfColumns(), 1);
  EXPECT_EQ(m.GetByte(1, 1), 5);
}

}  // namespace
}  // namespace qiv
