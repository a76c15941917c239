#include "qiv/filesys/password.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>

#include "qiv/platform/random.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

// The password's shape: v vowel, c consonant, d digit.
std::string Shape(const String& s) {
  std::string shape;
  for (Char c : s) {
    if (String(u"aeiouy").find(c) != String::npos) {
      shape += 'v';
    } else if (c >= u'a' && c <= u'z') {
      shape += 'c';
    } else if (c >= u'0' && c <= u'9') {
      shape += 'd';
    } else {
      shape += '?';
    }
  }
  return shape;
}

// A known sequence of draws for the pattern checks.
detail::TPasswordDraw SeededDraw(uint32_t seed) {
  return [gen = std::make_shared<std::mt19937>(seed)](uint32_t n) {
    return std::uniform_int_distribution<uint32_t>(0, n - 1)(*gen);
  };
}

TEST(InventPassword, AlternatesLettersAndPlacesTheDigits) {
  const std::pair<int32_t, const char*> cases[] = {
      {2, "cvcvdd"},
      {4, "cvcvdd"},
      {5, "vcvcvdd"},
      {6, "cvcvcvdd"},
      {7, "vcvcvcddv"},
      {14, "cvcvcvddcvcvcvcv"},
      {100, "cvcvcvddcvcvcvcv"},
      {-3, "cvcvdd"},
  };
  for (int round = 0; round < 20; ++round) {
    for (const auto& [len, shape] : cases) EXPECT_EQ(Shape(InventPassword(len)), shape) << len;
  }
}

// Passwords are secrets: they must not follow from the process-wide
// generator's seed (processes started in the same millisecond made the same
// ones), nor move that generator on for its other users.
TEST(InventPassword, DrawsFromTheSecureGenerator) {
  std::set<String> seen;
  for (int i = 0; i < 200; ++i) {
    RandSeed = 42;
    seen.insert(InventPassword(14, true, true));
    EXPECT_EQ(RandSeed, 42u);
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(InventPassword, MixedCaseAndSpecialsChangeOnlyTheFirstLenCharacters) {
  for (uint32_t seed = 1; seed < 200; ++seed) {
    const String plain = detail::InventPassword(8, false, false, SeededDraw(seed));
    EXPECT_EQ(Shape(plain), "cvcvcvddcv");
    const String mixed = detail::InventPassword(8, true, false, SeededDraw(seed));
    EXPECT_EQ(LowerCase(mixed), plain);  // only letters change, and only their case
    const String special = detail::InventPassword(8, true, true, SeededDraw(seed));
    ASSERT_EQ(special.size(), 10u);
    EXPECT_EQ(special.substr(8), plain.substr(8));  // the last two are never touched
    for (std::size_t i = 0; i < 8; ++i) {
      const Char c = special[i];
      EXPECT_TRUE(LoCase(c) == plain[i] || String(u"_!$%#=0123456789").find(c) != String::npos)
          << StringToUtf8(special);
    }
  }
  EXPECT_EQ(InventPassword(2, true, true).size(), 6u);
}

}  // namespace
}  // namespace qiv
