// qiv/dstruct/combinatorics.h
//
// Stepping permutations and combinations held in a byte array to their
// successors, for enumerating all of them, and finding the array element
// nearest to a value.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace qiv {

// Element 0 holds the number of members k (1..255), elements 1..k the members.
using TCombination = std::array<uint8_t, 256>;

// Steps the permutation of the values 1..n in elements 1..n (n = element 0) to
// its successor. Starting from 1, 2, ..., n all n! permutations are visited,
// ending with n, ..., 2, 1. False, with the array unchanged, after the last
// one, for n < 2, and for members that are not the values 1..n.
bool NextPermutation(TCombination& Comb);

// Steps the increasing k-combination in elements 1..k (k = element 0) to its
// lexicographic successor among those whose largest member is at most MaxVal
// (taken as 255 when larger, since members are bytes). Starting from 1..k all
// k-subsets of 1..MaxVal are visited. False, with the array unchanged, when
// there is no successor or k is 0.
bool NextCombination(TCombination& Comb, int32_t MaxVal);

// 0-based index of the element nearest to x; the first of equally near
// elements wins, the array need not be sorted. An empty array (or one holding
// only NaN) gives -1.
int32_t IndexOfNearestArrayValue(double x, const std::vector<double>& Data);
int32_t IndexOfNearestArrayValue(int32_t x, const std::vector<int32_t>& Data);

}  // namespace qiv
