/*
 * Checks the stored mathematical constants against long double library results, the range and
 * logarithm limits against their stored literals, and the ln-factorial table's bounds, sample
 * entries and every entry from 2 to 1000 against std::lgamma.
 */
#include "qiv/univconst/constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "qiv/univconst/ln_factorial.h"

namespace qiv {
namespace {

TEST(Constants, MathematicalConstantsAreExactToExtendedPrecision) {
  const long double pi = std::numbers::pi_v<long double>;
  const struct {
    const char* name;
    Extended value, expected;
  } cases[] = {
      {"uc_e", uc_e, std::exp(1.0L)},
      {"uc_etom1", uc_etom1, 1.0L / std::exp(1.0L)},
      {"uc_lg2", uc_lg2, std::log10(2.0L)},
      {"uc_lg5", uc_lg5, std::log10(5.0L)},
      {"uc_lge", uc_lge, std::log10(std::exp(1.0L))},
      {"uc_lgPi", uc_lgPi, std::log10(pi)},
      {"uc_ln10", uc_ln10, std::log(10.0L)},
      {"uc_ln2", uc_ln2, std::log(2.0L)},
      {"uc_lnPi", uc_lnPi, std::log(pi)},
      {"uc_PiH", uc_PiH, pi / 2},
      {"uc_PiSqr", uc_PiSqr, pi * pi},
      {"uc_Pitom1", uc_Pitom1, 1 / pi},
      {"uc_sqrt2", uc_sqrt2, std::sqrt(2.0L)},
      {"uc_sqrt2pi", uc_sqrt2pi, std::sqrt(2 * pi)},
      {"uc_sqrt2pitom1", uc_sqrt2pitom1, 1 / std::sqrt(2 * pi)},
      {"uc_GoldenR", uc_GoldenR, (1 + std::sqrt(5.0L)) / 2},
  };
  // The bound is relative: for uc_e, about 2.718, it allows roughly 1.09e-18. Every expected value
  // here is positive, so the bound stays positive.
  for (const auto& c : cases) EXPECT_NEAR(c.value, c.expected, 4e-19L * c.expected) << c.name;
}

TEST(Constants, RangeAndLogarithmLimitsAreTheStoredValues) {
  EXPECT_EQ(uc_MaxDouble, 1.7e308L);
  EXPECT_EQ(uc_MinDouble, 5.0e-324L);
  EXPECT_EQ(uc_MaxSingle, 3.4e38L);
  EXPECT_EQ(uc_MaxExtended, 1.1e4932L);
  // The least denormal of the 80-bit type.
  EXPECT_EQ(uc_MinExtended, std::ldexp(1.0L, -16445));
  // The stored limit, not ln(5e-324) = -744.440...
  EXPECT_NEAR(uc_lnMinDouble, -744.42813221763670L, 1e-12L);
  // The bound is absolute, around ln(1.7e308), which is about 709.78.
  EXPECT_NEAR(uc_lnMaxDouble, std::log(1.7e308L), 1e-9L);
}

TEST(LnFactorial, HoldsLnOfFactorialToFifteenDigits) {
  EXPECT_EQ(uc_LnFactorial.Low, 0);
  EXPECT_EQ(uc_LnFactorial.High, 1000);
  EXPECT_EQ(uc_LnFactorial[0], 0.0);
  EXPECT_EQ(uc_LnFactorial[1], 0.0);
  EXPECT_EQ(uc_LnFactorial[2], 0.693147180559945);
  EXPECT_EQ(uc_LnFactorial[10], 15.1044125730755);
  EXPECT_EQ(uc_LnFactorial[1000], 5912.12817848816);
  // The loop starts at 2 because ln(0!) and ln(1!) are 0, which would give a zero relative bound;
  // those entries are checked exactly above.
  for (int n = 2; n <= 1000; ++n) {
    const double exact = std::lgamma(n + 1.0);
    // Entries are rounded to 15 significant digits, so a relative 1e-14 bound fits. For n = 1000
    // it allows about 5.9e-11.
    EXPECT_NEAR(uc_LnFactorial[n], exact, exact * 1e-14) << n;
  }
}

}  // namespace
}  // namespace qiv
