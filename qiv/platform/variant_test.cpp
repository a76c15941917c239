/*
 * Checks that each Variant constructor picks its kind from the C++ argument type and that VarToStr
 * gives that kind's text. It also checks that currency holds exact ten-thousandths and rounds ties
 * to even, and that the As readers convert between kinds or raise EConvertError or EIntOverflow.
 * Each test builds its Variants directly, so no state passes between tests.
 */
#include "qiv/platform/variant.h"

#include <gtest/gtest.h>

#include <limits>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

TEST(Variant, ConstructorsPickTheKind) {
  // Each row holds a constructed value, the kind it must report and the exact text VarToStr must
  // give for it.
  const struct {
    Variant v;
    TVarType type;
    const char16_t* text;
  } cases[] = {
      {Variant(), TVarType::varNull, u""},
      {Variant(int8_t{-5}), TVarType::varShortInt, u"-5"},
      {Variant(int16_t{300}), TVarType::varSmallint, u"300"},
      {Variant(int32_t{-70000}), TVarType::varInteger, u"-70000"},
      {Variant(int64_t{1} << 40), TVarType::varInt64, u"1099511627776"},
      {Variant(uint8_t{200}), TVarType::varByte, u"200"},
      {Variant(uint16_t{60000}), TVarType::varWord, u"60000"},
      {Variant(uint32_t{4000000000u}), TVarType::varLongWord, u"4000000000"},
      {Variant(0.1f), TVarType::varSingle, u"0.1"},
      {Variant(1.5), TVarType::varDouble, u"1.5"},
      {Variant(1e20), TVarType::varDouble, u"1E20"},
      {Variant(-2.5e-7), TVarType::varDouble, u"-2.5E-7"},
      {Variant(123456.0), TVarType::varDouble, u"123456"},
      {Variant(0.1 + 0.2), TVarType::varDouble, u"0.30000000000000004"},
      {Variant::Currency(12.34565), TVarType::varCurrency, u"12.3456"},
      {Variant::Currency(-0.5), TVarType::varCurrency, u"-0.5"},
      {Variant::CurrencyFromScaled(7), TVarType::varCurrency, u"0.0007"},
      {Variant::Date(0), TVarType::varDate, u"1899-12-30"},
      {Variant::Date(45000.75), TVarType::varDate, u"2023-03-15 18:00:00"},
      {Variant::Date(-1.25), TVarType::varDate, u"1899-12-29 06:00:00"},
      {Variant(true), TVarType::varBoolean, u"True"},
      {Variant(false), TVarType::varBoolean, u"False"},
      {Variant(u"text"), TVarType::varString, u"text"},
  };
  // The second check carries no message because the first one already names the failing row.
  for (const auto& c : cases) {
    // The expected text is converted to UTF-8 only so that a failed kind check shows which row it
    // was.
    EXPECT_EQ(c.v.VarType(), c.type) << StringToUtf8(c.text);
    EXPECT_EQ(VarToStr(c.v), c.text);
  }
}

// Real text must be exact enough to parse back to the identical double, as 0.30000000000000004 in
// the table above shows for 0.1 + 0.2.
TEST(Variant, ShortestRealTextReadsBack) {
  for (double d : {0.1, 1.0 / 3, 6.02214076e23, -1e-300, 123.456, 1e15, 99999999999999.9}) {
    double back = 0;
    // ASSERT ends the test when the text does not parse, since back would then hold no meaningful
    // value to compare.
    ASSERT_TRUE(TryStrToFloat(VarToStr(Variant(d)), back)) << d;
    EXPECT_EQ(back, d);
  }
}

// Currency keeps a scaled int64 in ten-thousandths, so 0.1 is exactly 1000.
TEST(Variant, CurrencyIsExactInTenThousandths) {
  EXPECT_EQ(Variant::Currency(0.1).AsCurrencyScaled(), 1000);
  // 1/32 and 3/32 are exact halves of 1/10000: they round to even.
  EXPECT_EQ(Variant::Currency(0.03125).AsCurrencyScaled(), 312);
  EXPECT_EQ(Variant::Currency(0.09375).AsCurrencyScaled(), 938);
  // An integer kind scales by 10000 when read as currency: 3 becomes 30000.
  EXPECT_EQ(Variant(int32_t{3}).AsCurrencyScaled(), 30000);
  EXPECT_EQ(Variant::CurrencyFromScaled(25000).AsInt64(), 2);  // 2.5 rounds to even
  // 35000 is 3.5, which is a tie, and the even neighbour is 4.
  EXPECT_EQ(Variant::CurrencyFromScaled(35000).AsInt64(), 4);
  EXPECT_DOUBLE_EQ(Variant::CurrencyFromScaled(-12345).AsDouble(), -1.2345);
  // The most negative int64 is still printed with all four decimals and its sign.
  EXPECT_EQ(VarToStr(Variant::CurrencyFromScaled(std::numeric_limits<int64_t>::min())),
            u"-922337203685477.5808");
  // A double whose scaled value cannot fit in int64, and NaN, both raise EIntOverflow rather than
  // EConvertError.
  EXPECT_THROW(Variant::Currency(1e300), EIntOverflow);
  EXPECT_THROW(Variant::Currency(std::numeric_limits<double>::quiet_NaN()), EIntOverflow);
}

TEST(Variant, ConvertsBetweenKinds) {
  EXPECT_EQ(Variant(u"42").AsInt64(), 42);
  EXPECT_DOUBLE_EQ(Variant(u"2.5").AsDouble(), 2.5);
  // The double 2.5 reads as 2.
  EXPECT_EQ(Variant(2.5).AsInt64(), 2);
  EXPECT_EQ(Variant().AsInt64(), 0);
  EXPECT_EQ(Variant().AsString(), u"");
  EXPECT_TRUE(Variant(u"true").AsBoolean());
  EXPECT_TRUE(Variant(int32_t{-1}).AsBoolean());
  EXPECT_FALSE(Variant(0.0).AsBoolean());
  EXPECT_THROW(Variant(u"abc").AsDouble(), EConvertError);
  // A string with a fraction is rejected as an integer instead of being rounded like the double
  // 2.5 above.
  EXPECT_THROW(Variant(u"1.5").AsInt64(), EConvertError);
  EXPECT_THROW(Variant(1e300).AsInt64(), EIntOverflow);
  EXPECT_TRUE(Variant(int16_t{1}).IsInteger());
  // A Date counts as a real kind.
  EXPECT_TRUE(Variant::Date(1).IsReal());
  EXPECT_EQ(Variant(int32_t{1}), Variant(int32_t{1}));
  EXPECT_NE(Variant(int32_t{1}), Variant(int64_t{1}));  // the kind is part of the value
}

}  // namespace
}  // namespace qiv
