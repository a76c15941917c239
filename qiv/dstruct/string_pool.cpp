/*
 * Out-of-line parts of the block pool: construction with one empty block, a bounds-checked
 * first-free lookup, the first-fit search that Store falls back to, and Reset.
 */
#include "qiv/dstruct/string_pool.h"

namespace qiv::detail {

TCellPool::TCellPool(int32_t maxBlocks) : FMaxBlocks(maxBlocks) {
  Reset();
}

int32_t TCellPool::FirstFree(int32_t block) const {
  return (block < 1 || block > NumBlocks()) ? 0 : FFirstFree[block - 1];
}

// For example, len 10 skips a block whose first free offset is 32760, since 10 >= 32768 - 32760.
int32_t TCellPool::FindRoom(int32_t len) {
  const int32_t n = NumBlocks();
  int32_t j = FFit[len];
  while (j < n && len >= StringPoolBlockSize - FFirstFree[j]) ++j;
  if (j == n) {
    if (n >= FMaxBlocks) return -1;
    FBlocks.emplace_back(new uint8_t[StringPoolBlockSize]);
    FFirstFree.push_back(1);
  }
  FFit[len] = j;
  return j;
}

void TCellPool::Reset() {
  if (FBlocks.empty()) {
    FBlocks.emplace_back(new uint8_t[StringPoolBlockSize]);
  } else {
    FBlocks.resize(1);
  }
  FFirstFree.assign(1, 1);
  ResetFit();
}

}  // namespace qiv::detail
