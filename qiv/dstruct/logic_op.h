// qiv/dstruct/logic_op.h
//
// TLogicOp: the bitwise operations with which a bit field or a byte matrix is
// combined, byte by byte, with another container of the same shape.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qiv {

// Each value names how a receiver byte a is combined with the other byte b.
enum class TLogicOp : uint8_t {
  loAND,     // a and b
  loOR,      // a or b
  loXOR,     // a xor b
  loANDNot,  // a and not b
  loORNot,   // a or not b
  loXORNot   // a xor not b
};

namespace detail {

// Applies op to count bytes of dest with the bytes of other.
void CombineBytes(uint8_t* dest, const uint8_t* other, std::size_t count, TLogicOp op);

}  // namespace detail
}  // namespace qiv
