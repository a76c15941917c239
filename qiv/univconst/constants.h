// qiv/univconst/constants.h
//
// The suite's numeric constants as 80-bit extended values. The range constants
// are the rounded decimal values the suite has always used (1.7e308 for the
// largest double, not the exact limit); the logarithm limits are the suite's
// stored values, also where they differ slightly from the logarithm of the
// matching range constant.
#pragma once

#include "qiv/platform/types.h"

namespace qiv {

inline constexpr Extended uc_e = 2.71828182845904523536028747135266250L;             // e
inline constexpr Extended uc_etom1 = 0.367879441171442321595523770161460867L;        // 1/e
inline constexpr Extended uc_lg2 = 0.301029995663981195213738894724493027L;          // log10(2)
inline constexpr Extended uc_lg5 = 0.698970004336018804786261105275506973L;          // log10(5)
inline constexpr Extended uc_lge = 0.434294481903251827651128918916605082L;          // log10(e)
inline constexpr Extended uc_lgPi = 0.497149872694133854351268288290898873L;         // log10(pi)
inline constexpr Extended uc_ln10 = 2.30258509299404568401799145468436421L;          // ln(10)
inline constexpr Extended uc_ln2 = 0.693147180559945309417232121458176568L;          // ln(2)
inline constexpr Extended uc_lnPi = 1.14472988584940017414342735135305871L;          // ln(pi)
inline constexpr Extended uc_PiH = 1.57079632679489661923132169163975144L;           // pi/2
inline constexpr Extended uc_PiSqr = 9.86960440108935861883449099987615114L;         // pi^2
inline constexpr Extended uc_Pitom1 = 0.318309886183790671537767526745028724L;       // 1/pi
inline constexpr Extended uc_sqrt2 = 1.41421356237309504880168872420969808L;         // sqrt(2)
inline constexpr Extended uc_sqrt2pi = 2.50662827463100050241576528481104525L;       // sqrt(2 pi)
inline constexpr Extended uc_sqrt2pitom1 = 0.398942280401432677939946059934381868L;  // 1/sqrt(2 pi)
inline constexpr Extended uc_GoldenR = 1.61803398874989484820458683436563812L;       // golden ratio

// The smallest positive and the largest values of the 48-bit real, single,
// double and extended types, as the suite has always rounded them.
inline constexpr Extended uc_MinReal = 2.9e-39L;
inline constexpr Extended uc_MaxReal = 1.7e38L;
inline constexpr Extended uc_MinSingle = 1.5e-45L;
inline constexpr Extended uc_MaxSingle = 3.4e38L;
inline constexpr Extended uc_MinDouble = 5.0e-324L;
inline constexpr Extended uc_MaxDouble = 1.7e308L;
// The least positive denormal of the extended type, 2^-16445.
inline constexpr Extended uc_MinExtended = 3.64519953188247460253e-4951L;
// The largest extended value, rounded as the suite has always done.
inline constexpr Extended uc_MaxExtended = 1.1e4932L;

// Natural logarithms of the smallest and largest values of the double,
// extended, 48-bit real and single types, as the suite stores them.
inline constexpr Extended uc_lnMinDouble = -744.4281322176367L;
inline constexpr Extended uc_lnMaxDouble = 709.72683689322824L;
inline constexpr Extended uc_lnMaxExtended = 11356.444988826438L;
inline constexpr Extended uc_lnMinExtended = -11398.817861568058L;
inline constexpr Extended uc_lnMinReal = -88.736107889775353L;
inline constexpr Extended uc_lnMaxReal = 88.028861784835906L;
inline constexpr Extended uc_lnMinSingle = -103.21086407662389L;
inline constexpr Extended uc_lnMaxSingle = 88.722008965395852L;

}  // namespace qiv
