/*
 * Checks stepping of permutations and combinations in the byte-array form, and the nearest-value
 * search. Make zeroes all 256 elements, puts the count in element 0 and copies the members after
 * it. Members reads them back as ints so that failures print as numbers. The cases check visiting
 * order, that a sequence is never repeated, and that rejected calls leave the whole array
 * unchanged. They also check that byte limits do not wrap and that overflowing or NaN distances do
 * not mislead the search.
 */
#include "qiv/dstruct/combinatorics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace qiv {
namespace {

TCombination Make(std::vector<uint8_t> members) {
  TCombination c{};
  c[0] = static_cast<uint8_t>(members.size());
  std::copy(members.begin(), members.end(), c.begin() + 1);
  return c;
}

std::vector<int> Members(const TCombination& c) {
  return {c.begin() + 1, c.begin() + 1 + c[0]};
}

TEST(NextPermutationTest, VisitsTheDescribedOrder) {
  TCombination c = Make({1, 2, 3});
  std::vector<std::vector<int>> seen{Members(c)};
  while (NextPermutation(c)) seen.push_back(Members(c));
  const std::vector<std::vector<int>> expected{{1, 2, 3}, {2, 1, 3}, {2, 3, 1},
                                               {1, 3, 2}, {3, 1, 2}, {3, 2, 1}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(Members(c), (std::vector<int>{3, 2, 1}));
}

TEST(NextPermutationTest, VisitsEveryPermutationOnce) {
  TCombination c = Make({1, 2, 3, 4, 5, 6});
  std::set<std::vector<int>> seen{Members(c)};
  int steps = 1;
  while (NextPermutation(c)) {
    seen.insert(Members(c));
    ++steps;
  }
  // 6! = 720 steps, and 720 distinct entries prove that no permutation repeats.
  EXPECT_EQ(steps, 720);
  EXPECT_EQ(seen.size(), 720u);
}

TEST(NextPermutationTest, EndsAndRejectsWithoutChange) {
  // Lists {} and {1} (n < 2), {2, 1} and {3, 2, 1} (last permutations), a duplicate, values beyond
  // n and a zero member.
  for (const std::vector<uint8_t>& m : std::vector<std::vector<uint8_t>>{
           {}, {1}, {2, 1}, {3, 2, 1}, {1, 1, 2}, {5, 6, 7}, {0, 2}}) {
    TCombination c = Make(m);
    const TCombination before = c;
    EXPECT_FALSE(NextPermutation(c));
    // The whole 256-byte array is compared, so writes past the members would show too.
    EXPECT_EQ(c, before);
  }
  TCombination two = Make({1, 2});
  EXPECT_TRUE(NextPermutation(two));
  EXPECT_EQ(Members(two), (std::vector<int>{2, 1}));
}

TEST(NextCombinationTest, VisitsTheKSubsetsInOrder) {
  TCombination c = Make({1, 2});
  std::vector<std::vector<int>> seen{Members(c)};
  while (NextCombination(c, 4)) seen.push_back(Members(c));
  // The 2-subsets of 1..4 number C(4, 2) = 6.
  const std::vector<std::vector<int>> expected{{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(Members(c), (std::vector<int>{3, 4}));
}

TEST(NextCombinationTest, EndsWithoutChangeAndNeverWrapsBytes) {
  TCombination c = Make({3, 4});
  EXPECT_FALSE(NextCombination(c, 4));
  EXPECT_EQ(Members(c), (std::vector<int>{3, 4}));
  TCombination empty = Make({});
  EXPECT_FALSE(NextCombination(empty, 10));
  // A limit beyond the byte range stops at 255 instead of wrapping to 0.
  TCombination top = Make({254, 255});
  EXPECT_FALSE(NextCombination(top, 1000));
  EXPECT_EQ(Members(top), (std::vector<int>{254, 255}));
  // With the limit taken as 255, the last member is already at 255 - 2 + 2 = 255. The first, 253,
  // is below 254, so it becomes 254 and the second is reset to 255.
  TCombination near = Make({253, 255});
  EXPECT_TRUE(NextCombination(near, 1000));
  EXPECT_EQ(Members(near), (std::vector<int>{254, 255}));
}

TEST(IndexOfNearestArrayValueTest, Doubles) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double x;
    std::vector<double> data;
    int32_t expected;
  } cases[] = {
      {2.5, {1, 2, 3}, 1},       // equally near: the first wins
      {2.9, {5, 1, 3, 2.9}, 3},  // unsorted
      {7, {}, -1},               // empty
      {0, {nan, 4, nan}, 1},     // NaN elements are skipped
      {1e308, {-1e308}, 0},      // farther than the largest double still counts
  };
  for (const auto& c : cases) EXPECT_EQ(IndexOfNearestArrayValue(c.x, c.data), c.expected) << c.x;
}

TEST(IndexOfNearestArrayValueTest, Integers) {
  const int32_t big = std::numeric_limits<int32_t>::max();
  const struct {
    int32_t x;
    std::vector<int32_t> data;
    int32_t expected;
  } cases[] = {
      {5, {1, 9, 4, 6}, 2},
      {0, {}, -1},
      // The difference big - (-1) does not fit in 32 bits and must not wrap.
      {-1, {big, -100}, 1},
      {std::numeric_limits<int32_t>::min(), {big, 0}, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(IndexOfNearestArrayValue(c.x, c.data), c.expected) << c.x;
}

}  // namespace
}  // namespace qiv
