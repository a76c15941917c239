#include "qiv/platform/random.h"

#include <gtest/gtest.h>

namespace qiv {
namespace {

TEST(Random, FollowsTheLinearCongruentialSequence) {
  // Seeds 1, 134775814, 3698175007, 870078620, 1172187917 from 0, worked out
  // from seed * 134775813 + 1 mod 2^32; each draw is (seed * 100) >> 32.
  RandSeed = 0;
  const int32_t expected[] = {0, 3, 86, 20, 27};
  for (int32_t e : expected) EXPECT_EQ(Random(100), e);
  EXPECT_EQ(RandSeed, 1172187917u);

  RandSeed = 12345;
  EXPECT_DOUBLE_EQ(RandomReal(), 1655067934 / 4294967296.0);
  RandSeed = 12345;
  EXPECT_EQ(Random(1000), 385);
  EXPECT_EQ(Random(0), 0);  // no range, but the seed moves on
  EXPECT_NE(RandSeed, 1655067934u);
}

TEST(Random, DrawsStayInRange) {
  RandSeed = 0xFFFFFFFFu;
  for (int i = 0; i < 1000; ++i) {
    const int32_t r = Random(INT32_MAX);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, INT32_MAX);
    const double x = RandomReal();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
  }
}

TEST(SecureRandom, IsUniformInRangeAndLeavesTheSeed) {
  RandSeed = 99;
  EXPECT_EQ(SecureRandom(0), 0u);
  EXPECT_EQ(SecureRandom(1), 0u);
  int counts[6] = {};
  for (int i = 0; i < 6000; ++i) {
    const uint32_t r = SecureRandom(6);
    ASSERT_LT(r, 6u);
    ++counts[r];
  }
  // Each face near 1000; a spread beyond 800..1200 is 6 standard deviations.
  for (int c : counts) EXPECT_TRUE(c > 800 && c < 1200) << c;
  EXPECT_EQ(RandSeed, 99u);
}

}  // namespace
}  // namespace qiv
