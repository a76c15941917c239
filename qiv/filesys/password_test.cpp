#include "qiv/filesys/password.h"

#include <gtest/gtest.h>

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
  RandSeed = 2024;
  for (int round = 0; round < 20; ++round) {
    for (const auto& [len, shape] : cases) EXPECT_EQ(Shape(InventPassword(len)), shape) << len;
  }
}

TEST(InventPassword, MixedCaseAndSpecialsChangeOnlyTheFirstLenCharacters) {
  for (uint32_t seed = 1; seed < 200; ++seed) {
    RandSeed = seed;
    const String plain = InventPassword(8);
    RandSeed = seed;
    const String same = InventPassword(8, false, false);
    EXPECT_EQ(same, plain);
    RandSeed = seed;
    const String mixed = InventPassword(8, true, false);
    EXPECT_EQ(LowerCase(mixed), plain);  // only letters change, and only their case
    RandSeed = seed;
    const String special = InventPassword(8, true, true);
    ASSERT_EQ(special.size(), 10u);
    EXPECT_EQ(special.substr(8), plain.substr(8));  // the last two are never touched
    for (std::size_t i = 0; i < 8; ++i) {
      const Char c = special[i];
      EXPECT_TRUE(LoCase(c) == plain[i] || String(u"_!$%#=0123456789").find(c) != String::npos)
          << StringToUtf8(special);
    }
  }
  RandSeed = 7;
  EXPECT_EQ(InventPassword(2, true, true).size(), 6u);
}

}  // namespace
}  // namespace qiv
