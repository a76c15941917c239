/*
 * Combines two byte arrays in place with one of the TLogicOp operations. CombineBytes picks the
 * operation once, and Apply then runs a single loop that overwrites each dest byte with the result
 * of that byte and the matching byte of other.
 */
#include "qiv/dstruct/logic_op.h"

#include <cstddef>

namespace qiv::detail {

namespace {

template <typename F>
void Apply(uint8_t* dest, const uint8_t* other, std::size_t count, F f) {
  // The bytes are promoted to int, so ~b sets the high bits and the cast keeps only the low eight.
  // For example, with a = 0x0F and b = 0xF0, a | ~b is 0xFFFFFF0F, which is stored as 0x0F.
  for (std::size_t i = 0; i < count; ++i) dest[i] = static_cast<uint8_t>(f(dest[i], other[i]));
}

}  // namespace

// Both arrays must hold at least count bytes. An op outside the six cases matches no branch and
// leaves dest unchanged.
void CombineBytes(uint8_t* dest, const uint8_t* other, std::size_t count, TLogicOp op) {
  // One loop per operation keeps the switch out of the byte loop.
  switch (op) {
    case TLogicOp::loAND:
      Apply(dest, other, count, [](int a, int b) { return a & b; });
      break;
    case TLogicOp::loOR:
      Apply(dest, other, count, [](int a, int b) { return a | b; });
      break;
    case TLogicOp::loXOR:
      Apply(dest, other, count, [](int a, int b) { return a ^ b; });
      break;
    case TLogicOp::loANDNot:
      Apply(dest, other, count, [](int a, int b) { return a & ~b; });
      break;
    case TLogicOp::loORNot:
      Apply(dest, other, count, [](int a, int b) { return a | ~b; });
      break;
    case TLogicOp::loXORNot:
      Apply(dest, other, count, [](int a, int b) { return a ^ ~b; });
      break;
  }
}

}  // namespace qiv::detail
