#include "qiv/dstruct/string_pool.h"

namespace qiv::detail {

TCellPool::TCellPool(int32_t maxBlocks) : FMaxBlocks(maxBlocks) {
  Reset();
}

int32_t TCellPool::FirstFree(int32_t block) const {
  return (block < 1 || block > NumBlocks()) ? 0 : FFirstFree[block - 1];
}

uint32_t TCellPool::Store(uint32_t ref, std::string_view text) {
  const auto len = static_cast<int32_t>(text.size());
  if (ref != 0) {
    uint8_t* p = FBlocks[(ref >> 16) - 1].get() + ((ref & 0xFFFF) - 1);
    if (p[0] >= len) {
      // The source may be this very text: memmove.
      std::memmove(p + 1, text.data(), text.size());
      p[0] = static_cast<uint8_t>(len);
      return ref;
    }
  }
  // First block whose first-free offset q leaves room: len < 32768 - q.
  const int32_t n = NumBlocks();
  int32_t j = FFit[len];
  while (j < n && len >= StringPoolBlockSize - FFirstFree[j]) ++j;
  FFit[len] = j;
  if (j == n) {
    if (n >= FMaxBlocks) return 0;
    FBlocks.emplace_back(new uint8_t[StringPoolBlockSize]);
    FFirstFree.push_back(1);
  }
  const int32_t q = FFirstFree[j];
  uint8_t* p = FBlocks[j].get() + (q - 1);
  // A new block never moves the existing ones, so text stays valid here.
  std::memcpy(p + 1, text.data(), text.size());
  p[0] = static_cast<uint8_t>(len);
  FFirstFree[j] = q + len + 1;
  return (static_cast<uint32_t>(j + 1) << 16) | static_cast<uint32_t>(q);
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
