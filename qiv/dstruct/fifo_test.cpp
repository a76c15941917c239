/*
 * Checks TFifo's capacity of Size - 1 bytes, forced insertion, push-back and peeking where the
 * content wraps past the ring's end, and the resizing rules. Drain empties a FIFO into a vector so
 * that its order can be compared.
 */
#include "qiv/dstruct/fifo.h"

#include <gtest/gtest.h>

#include <vector>

namespace qiv {
namespace {

std::vector<int> Drain(TFifo& f) {
  std::vector<int> out;
  for (uint8_t b = 0; f.GetByte(b);) out.push_back(b);
  return out;
}

TEST(FifoTest, HoldsSizeMinusOneAndForceDropsOldest) {
  TFifo f(nullptr);
  EXPECT_EQ(f.Size(), 256);
  for (int i = 0; i < 255; ++i) ASSERT_TRUE(f.PutByte(static_cast<uint8_t>(i)));
  EXPECT_FALSE(f.PutByte(99));
  EXPECT_FALSE(f.LoadBack(99));
  EXPECT_EQ(f.CountBytes(), 255);
  EXPECT_TRUE(f.ForceByte(255));
  EXPECT_EQ(f.CountBytes(), 255);
  uint8_t b = 0;
  ASSERT_TRUE(f.GetByte(b));
  // The 255 stored values were 0..254, so the forced 255 dropped 0 and 1 is read first.
  EXPECT_EQ(b, 1);  // byte 0 was discarded
  EXPECT_FALSE(f.ForceByte(7));
  EXPECT_EQ(f.CountBytes(), 255);
}

TEST(FifoTest, LoadBackAndSenseAcrossTheWrap) {
  TFifo f(nullptr);
  f.SetSize(4);
  // Move the indexes so that the content wraps around the ring end.
  for (uint8_t v : {9, 9, 9}) f.PutByte(v);
  uint8_t b = 0;
  for (int i = 0; i < 3; ++i) f.GetByte(b);
  // In, out and the ring size now sit at 3, 3 and 4. This put fills slot 3, the next fills slot 0,
  // and LoadBack moves out to slot 2.
  f.PutByte(1);
  f.PutByte(2);
  EXPECT_TRUE(f.LoadBack(7));
  // In is 1 and out is 2, so Next(in) equals out and the ring is full.
  EXPECT_FALSE(f.LoadBack(8));
  ASSERT_EQ(f.CountBytes(), 3);
  for (auto [ix, expected] : {std::pair{0, 7}, {1, 1}, {2, 2}}) {
    ASSERT_TRUE(f.SenseByte(ix, b));
    EXPECT_EQ(b, expected);
  }
  b = 55;
  EXPECT_FALSE(f.SenseByte(3, b));
  EXPECT_FALSE(f.SenseByte(-1, b));
  EXPECT_EQ(b, 55);
  EXPECT_EQ(Drain(f), (std::vector<int>{7, 1, 2}));
  EXPECT_FALSE(f.GetByte(b));
  EXPECT_EQ(b, 55);
}

TEST(FifoTest, SetSizeAndClearEmpty) {
  TFifo f(nullptr);
  f.PutByte(1);
  f.SetSize(0);
  f.SetSize(-3);
  // 256 is the current size, so this call is ignored and the stored byte survives.
  f.SetSize(256);
  EXPECT_EQ(f.CountBytes(), 1);
  f.SetSize(3);
  EXPECT_EQ(f.Size(), 3);
  EXPECT_EQ(f.CountBytes(), 0);
  EXPECT_TRUE(f.PutByte(1));
  EXPECT_TRUE(f.PutByte(2));
  EXPECT_FALSE(f.PutByte(3));
  f.Clear();
  EXPECT_EQ(f.CountBytes(), 0);
  // A one-byte ring can hold nothing: a forced byte is dropped at once.
  f.SetSize(1);
  EXPECT_FALSE(f.PutByte(1));
  EXPECT_TRUE(f.ForceByte(1));
  EXPECT_EQ(f.CountBytes(), 0);
}

}  // namespace
}  // namespace qiv
