/*
 * Tests case swapping, capitalising, reversal and the abbreviation rule on short texts, including
 * umlauts and an empty string.
 */
#include "qiv/stringl/case_and_order.h"

#include <gtest/gtest.h>

namespace qiv {
namespace {

TEST(CaseAndOrder, ChangeCapitalizeReverse) {
  // ChangeCase also swaps umlauts, unlike the ASCII rule of CapitalizeString.
  EXPECT_EQ(ChangeCase(u"aBc-1Äö"), u"AbC-1äÖ");
  EXPECT_EQ(CapitalizeString(u"hello-world 2nd"), u"Hello-World 2nd");
  EXPECT_EQ(CapitalizeString(u"über a.b"), u"über A.B");  // above 127: a letter, ASCII rule
  EXPECT_EQ(ReverseString(u"abc"), u"cba");
  EXPECT_EQ(ReverseString(u""), u"");
}

TEST(CaseAndOrder, IsAbbreviation) {
  struct Case {
    const char16_t* text;
    bool expected;
  } cases[] = {{u"NASA", true},       {u"USB", true},   {u"PhD", false},
               {u"USB-Stick", false}, {u"A", false},    {u"", false},
               {u"ISO 9001", false},  {u"GmbH", false}, {u"XML-Datei", false}};
  // "ISO 9001" loses to its four digits, and "GmbH" never has two capitals in a row.
  for (const Case& c : cases) EXPECT_EQ(IsAbbreviation(c.text), c.expected) << c.expected;
}

}  // namespace
}  // namespace qiv
