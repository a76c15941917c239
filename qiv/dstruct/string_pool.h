// qiv/dstruct/string_pool.h
//
// The text pool behind TStringArray: fixed 32 KB blocks of length-prefixed
// 8-bit texts, addressed by 32-bit cell references (block << 16 | offset, both
// 1-based; 0 = never written). Placement is first fit over the blocks in
// order; a text never straddles two blocks. Internal to the unit.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace qiv {

// One pool block, offsets 1..32768.
using TStringPool = std::array<uint8_t, 32768>;

}  // namespace qiv

namespace qiv::detail {

inline constexpr int32_t StringPoolBlockSize = 32768;
// The 16-bit block number of a cell reference limits the pool to this many.
inline constexpr int32_t StringPoolMaxBlocks = 65535;

class TCellPool {
 public:
  explicit TCellPool(int32_t maxBlocks = StringPoolMaxBlocks);

  int32_t NumBlocks() const { return static_cast<int32_t>(FBlocks.size()); }
  // 1-based offset of the first free byte of block (1-based); 0 when out of range.
  int32_t FirstFree(int32_t block) const;

  // The text a non-zero reference points at (must have come from Store).
  std::string_view Text(uint32_t ref) const {
    const uint8_t* p = FBlocks[(ref >> 16) - 1].get() + ((ref & 0xFFFF) - 1);
    return {reinterpret_cast<const char*>(p + 1), p[0]};
  }

  // Stores text (at most 255 bytes) for a cell that now holds `ref`: in place
  // when the old text is at least as long, else in new space. Returns the new
  // reference, or 0 when a new block would exceed the block limit (nothing
  // changes then). text may point into the pool.
  uint32_t Store(uint32_t ref, std::string_view text) {
    const auto len = static_cast<int32_t>(text.size());
    if (ref != 0) {
      uint8_t* p = FBlocks[(ref >> 16) - 1].get() + ((ref & 0xFFFF) - 1);
      if (p[0] >= len) {
        // The source may be this very text: memmove. An empty view may carry
        // a null pointer, which memmove must not see even with a zero count.
        if (len > 0) std::memmove(p + 1, text.data(), text.size());
        p[0] = static_cast<uint8_t>(len);
        return ref;
      }
    }
    // First block whose first-free offset q leaves room: len < 32768 - q.
    int32_t j = FFit[static_cast<size_t>(len)];
    if (j >= NumBlocks() || len >= StringPoolBlockSize - FFirstFree[static_cast<size_t>(j)]) {
      j = FindRoom(len);
      if (j < 0) return 0;
    }
    const auto jx = static_cast<size_t>(j);
    const int32_t q = FFirstFree[jx];
    uint8_t* p = FBlocks[jx].get() + (q - 1);
    // A new block never moves the existing ones, so text stays valid here.
    CopyShort(p + 1, text.data(), len);
    p[0] = static_cast<uint8_t>(len);
    FFirstFree[jx] = q + len + 1;
    return (static_cast<uint32_t>(j + 1) << 16) | static_cast<uint32_t>(q);
  }

  // Drops all blocks but the first and empties it.
  void Reset();

  // Compacts every block on its own: visitAll(f) must call f(uint32_t& ref)
  // for every cell in the order the texts are to be packed; references are
  // rewritten. Texts never move between blocks.
  template <typename VisitAll>
  void Compact(VisitAll&& visitAll);

 private:
  void ResetFit() { FFit.fill(0); }
  // The first block from the fit hint on with room for len bytes, appending a
  // block when none has; -1 when the block limit forbids that. Updates the hint.
  int32_t FindRoom(int32_t len);
  // Cell texts are short: fixed-size moves (overlapping where the length is
  // not a power of two) beat a call into memcpy for them.
  static void CopyShort(uint8_t* dst, const char* src, int32_t len) {
    if (len >= 8) {
      if (len > 16) {
        std::memcpy(dst, src, static_cast<size_t>(len));
        return;
      }
      std::memcpy(dst, src, 8);
      std::memcpy(dst + len - 8, src + len - 8, 8);
    } else if (len >= 4) {
      std::memcpy(dst, src, 4);
      std::memcpy(dst + len - 4, src + len - 4, 4);
    } else {
      for (int32_t i = 0; i < len; ++i) dst[i] = static_cast<uint8_t>(src[i]);
    }
  }

  int32_t FMaxBlocks;
  std::vector<std::unique_ptr<uint8_t[]>> FBlocks;
  std::vector<int32_t> FFirstFree;
  // FFit[L]: no block before this 0-based index has room for a text of
  // length L. Room only shrinks between Reset and Compact, so the hints only
  // move forward and the first-fit search stays amortised constant.
  std::array<int32_t, 256> FFit{};
};

template <typename VisitAll>
void TCellPool::Compact(VisitAll&& visitAll) {
  // Blocks are rebuilt in batches, each with one pass over the cells, so the
  // scratch space stays a fraction of the pool however large it is.
  const int32_t n = NumBlocks();
  const int32_t batch = std::max<int32_t>(16, (n + 7) / 8);
  std::vector<std::unique_ptr<uint8_t[]>> scratch;
  std::vector<int32_t> k;
  for (int32_t lo = 0; lo < n; lo += batch) {
    const int32_t hi = std::min(n, lo + batch);
    scratch.resize(static_cast<size_t>(hi - lo));
    for (auto& s : scratch)
      if (!s) s.reset(new uint8_t[StringPoolBlockSize]);
    k.assign(static_cast<size_t>(hi - lo), 1);
    visitAll([&](uint32_t& ref) {
      if (ref == 0) return;
      const int32_t j = static_cast<int32_t>(ref >> 16) - 1;
      if (j < lo || j >= hi) return;
      const uint8_t* src = FBlocks[static_cast<size_t>(j)].get() + ((ref & 0xFFFF) - 1);
      int32_t& kk = k[static_cast<size_t>(j - lo)];
      std::memcpy(scratch[static_cast<size_t>(j - lo)].get() + (kk - 1), src, src[0] + 1u);
      ref = (static_cast<uint32_t>(j + 1) << 16) | static_cast<uint32_t>(kk);
      kk += src[0] + 1;
    });
    // The old blocks become the scratch space of the next batch.
    for (int32_t j = lo; j < hi; ++j) {
      const auto jx = static_cast<size_t>(j), sx = static_cast<size_t>(j - lo);
      FBlocks[jx].swap(scratch[sx]);
      FFirstFree[jx] = k[sx];
    }
  }
  ResetFit();
}

}  // namespace qiv::detail
