#include "qiv/dstruct/combinatorics.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "qiv/univconst/constants.h"

namespace qiv {

bool NextPermutation(TCombination& Comb) {
  // The smallest value v of the innermost level not yet at its right end moves
  // one place right; every enclosing level whose value had reached its end
  // wraps it back to the front. Level a covers positions 1..a and moves the
  // value n - a + 1.
  const int n = Comb[0];
  // Other contents would be stepped into sequences that are not permutations.
  std::bitset<256> seen;
  for (int i = 1; i <= n; ++i) {
    const uint8_t m = Comb[static_cast<std::size_t>(i)];
    if (m < 1 || m > n || seen[m]) return false;
    seen[m] = true;
  }
  int a = n;
  int q = 0;
  for (;; --a) {
    if (a <= 1) return false;
    const auto v = static_cast<uint8_t>(n - a + 1);
    const auto first = Comb.begin() + 1;
    const auto it = std::find(first, first + a, v);
    q = static_cast<int>(it - Comb.begin());
    if (q != a) break;
  }
  std::swap(Comb[static_cast<std::size_t>(q)], Comb[static_cast<std::size_t>(q + 1)]);
  for (int b = a + 1; b <= n; ++b)
    std::rotate(Comb.begin() + 1, Comb.begin() + b, Comb.begin() + b + 1);
  return true;
}

bool NextCombination(TCombination& Comb, int32_t MaxVal) {
  const int k = Comb[0];
  if (k == 0) return false;
  // Members are bytes: a larger limit would step them past 255 and wrap.
  const int m = std::min<int32_t>(MaxVal, 255);
  for (int p = k; p >= 1; --p) {
    if (Comb[static_cast<std::size_t>(p)] >= m - k + p) continue;
    ++Comb[static_cast<std::size_t>(p)];
    for (int j = p + 1; j <= k; ++j)
      Comb[static_cast<std::size_t>(j)] =
          static_cast<uint8_t>(Comb[static_cast<std::size_t>(j - 1)] + 1);
    return true;
  }
  return false;
}

namespace {

// Shared scan: dist(i) gives the distance of element i as a double. The first
// comparable element is taken even when it is farther than uc_MaxDouble, so
// that a non-empty array of finite values always yields an index.
template <typename Dist>
int32_t NearestIndex(std::size_t count, Dist dist) {
  double best = static_cast<double>(uc_MaxDouble);
  int32_t index = -1;
  for (std::size_t i = 0; i < count; ++i) {
    const double d = dist(i);
    if (d < best || (index < 0 && !std::isnan(d))) {
      best = d;
      index = static_cast<int32_t>(i);
    }
  }
  return index;
}

}  // namespace

int32_t IndexOfNearestArrayValue(double x, const std::vector<double>& Data) {
  return NearestIndex(Data.size(), [&](std::size_t i) { return std::fabs(Data[i] - x); });
}

int32_t IndexOfNearestArrayValue(int32_t x, const std::vector<int32_t>& Data) {
  // 64-bit difference: in 32 bits, far apart values (INT32_MAX and -1) would
  // overflow and look near.
  return NearestIndex(Data.size(), [&](std::size_t i) {
    return static_cast<double>(std::llabs(int64_t{Data[i]} - int64_t{x}));
  });
}

}  // namespace qiv
