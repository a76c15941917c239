/*
 * Tests the scrambler through the process-wide tables. They check that the substitution permutes
 * codes 1..255 and leaves 0 and codes above 255 alone. They check that it round-trips, that it
 * depends only on the seed (including the shared generator's state afterwards), and that the
 * unit's start-up restores the default-seeded tables.
 */
#include "qiv/stringl/scrambler.h"

#include <gtest/gtest.h>

#include <set>

#include "qiv/platform/random.h"
#include "qiv/stringl/unit_lifecycle.h"

namespace qiv {
namespace {

String AllCodes() {
  String s;
  for (int c = 0; c <= 255; ++c) s += static_cast<Char>(c);
  return s;
}

TEST(Scrambler, IsAPermutationThatRoundTrips) {
  InitScramble(1234);
  const String all = AllCodes();
  const String scrambled = Scramble(all);
  EXPECT_EQ(scrambled[0], Char(0));
  // Index 0 is left out, so 255 distinct codes with smallest 1 and largest 255 show that the
  // forward table maps 1..255 onto itself one-to-one.
  const std::set<Char> codes(scrambled.begin() + 1, scrambled.end());
  EXPECT_EQ(codes.size(), 255u);
  EXPECT_EQ(*codes.begin(), Char(1));
  EXPECT_EQ(*codes.rbegin(), Char(255));
  EXPECT_NE(scrambled, all);
  EXPECT_EQ(DeScramble(scrambled), all);
  EXPECT_EQ(Scramble(u"\u20ac\u4e2d"), u"\u20ac\u4e2d");  // above 255 unchanged
}

TEST(Scrambler, DependsOnlyOnTheSeed) {
  InitScramble(42);
  const String first = Scramble(u"Secret text");
  // RandSeed is captured after the build with seed 42, so the second build with 42 can be checked
  // to leave the generator in the same state.
  const uint32_t seedAfter = RandSeed;
  InitScramble(43);
  EXPECT_NE(Scramble(u"Secret text"), first);
  InitScramble(42);
  EXPECT_EQ(Scramble(u"Secret text"), first);
  EXPECT_EQ(RandSeed, seedAfter);  // the shared generator advanced the same way
}

TEST(Scrambler, StartUpUsesTheDefaultSeed) {
  InitScramble(kDefaultScrambleSeed);
  const String expected = Scramble(u"abc");
  InitScramble(1);
  // initialization calls InitScramble with the default seed unconditionally, so it replaces the
  // tables just built with seed 1.
  stringl::initialization();
  EXPECT_EQ(Scramble(u"abc"), expected);
}

}  // namespace
}  // namespace qiv
