/*
 * Checks counting, first-appearance order, case-sensitive comparison, the empty string as a normal
 * entry, out-of-range lookups and reuse after Clear.
 */
#include "qiv/dstruct/string_accu.h"

#include <gtest/gtest.h>

namespace qiv {
namespace {

TEST(StringAccuTest, CountsDistinctStringsInOrderOfAppearance) {
  TStringAccu acc(nullptr);
  // "a" is added twice and gets count 2, "A" is kept apart, and "" is its own string, so Size is
  // 4.
  for (const Char* s : {u"a", u"b", u"a", u"A", u""}) acc.Add(s);
  ASSERT_EQ(acc.Size(), 4);
  const struct {
    const Char* text;
    int32_t count;
  } expected[] = {{u"a", 2}, {u"b", 1}, {u"A", 1}, {u"", 1}};
  for (int32_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(acc.GetString(i), expected[i - 1].text);
    EXPECT_EQ(acc.GetCount(i), expected[i - 1].count);
  }
  for (int32_t ix : {0, 5, -1}) {
    EXPECT_EQ(acc.GetString(ix), u"");
    EXPECT_EQ(acc.GetCount(ix), 0);
  }
  acc.Clear();
  EXPECT_EQ(acc.Size(), 0);
  EXPECT_EQ(acc.GetCount(1), 0);
  // After Clear the numbering restarts, so the new string is entry 1.
  acc.Add(u"b");
  EXPECT_EQ(acc.GetCount(1), 1);
}

}  // namespace
}  // namespace qiv
