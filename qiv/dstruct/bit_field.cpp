/*
 * Keeps a set of bit indexes 0..FSize in a byte vector, with bit ix at position ix % 8 of byte ix
 * / 8, plus at least one byte past the byte holding bit FSize. Resizing, Invert, CombineWith and
 * the full-field random fill can set bits above FSize, so they end with ClearSpareBits, and
 * CountTrueBits and FirstTrueBit also mask the last byte; a field that grows therefore shows only
 * clear new bits. Out-of-range reads give false and out-of-range writes do nothing. A random fill
 * starts from an all-clear or all-set field and changes randomly drawn positions until exactly the
 * requested number of bits is set.
 */
#include "qiv/dstruct/bit_field.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "qiv/dstruct/alloc_error.h"
#include "qiv/platform/random.h"

namespace qiv {

namespace {

constexpr int32_t kDefaultSize = 1000;

// Storage bytes for a field of the given size: bits 0..size plus a spare byte.
std::size_t StorageBytes(int32_t size) {
  // Bytes 0..size / 8 hold the field and one more follows; for size 17 that is 17 / 8 + 2 = 4
  // bytes, with bits 0..17 in bytes 0..2.
  return static_cast<std::size_t>(size / 8 + 2);
}

// Mask of the bits 0..size mod 8 of the byte that holds bit `size`.
uint8_t LastByteMask(int32_t size) {
  // For size 17, 17 % 8 = 1 and (2 << 1) - 1 = 3, which keeps bits 16 and 17 of byte 2; when size
  // % 8 is 7 the mask is 0xFF.
  return static_cast<uint8_t>((2u << (size % 8)) - 1u);
}

}  // namespace

TBitFld::TBitFld(TComponent* AOwner) : TComponent(AOwner) {
  ResizeStorage(kDefaultSize);
}

void TBitFld::ResizeStorage(int32_t size) {
  // vector::resize keeps the leading bytes and zeroes any added ones; FSize changes only after
  // this returns, so a raise leaves the size as it was.
  detail::AllocateOrRaise(*this, [&] { FBitArray.resize(StorageBytes(size)); });
  FSize = size;
  // After a shrink, the kept bytes still hold bits above the new size, and these are cleared here.
  ClearSpareBits();
}

void TBitFld::ClearSpareBits() {
  const std::size_t last = static_cast<std::size_t>(FSize / 8);
  // StorageBytes adds two bytes, so last normally lies inside the vector.
  if (last >= FBitArray.size()) return;
  FBitArray[last] &= LastByteMask(FSize);
  std::fill(FBitArray.begin() + static_cast<std::ptrdiff_t>(last) + 1, FBitArray.end(), 0);
}

void TBitFld::Assign(TPersistent* Source) {
  if (auto* src = dynamic_cast<TBitFld*>(Source)) {
    if (src == this) return;
    detail::AllocateOrRaise(*this, [&] { FBitArray = src->FBitArray; });
    FSize = src->FSize;
    return;
  }
  TComponent::Assign(Source);
}

void TBitFld::AssignTo(TPersistent* Dest) {
  if (!AssignToSameClass(*this, Dest)) TComponent::AssignTo(Dest);
}

void TBitFld::Clone(TBitFld* Source) {
  if (Source == nullptr || Source == this) return;
  // SetSize skips the work when the size is already equal; in both cases the two vectors then hold
  // StorageBytes(Size()) bytes, so the copy overwrites every byte.
  SetSize(Source->Size());
  std::copy(Source->FBitArray.begin(), Source->FBitArray.end(), FBitArray.begin());
}

void TBitFld::SetSize(int32_t value) {
  if (value <= 0 || value == FSize) return;
  ResizeStorage(value);
}

void TBitFld::Clear() {
  std::fill(FBitArray.begin(), FBitArray.end(), 0);
}

bool TBitFld::GetBit(int32_t ix) const {
  if (ix < 0 || ix > FSize) return false;
  // ix == FSize is valid: bit 1000 of a default field is position 0 of byte 125.
  return (FBitArray[static_cast<std::size_t>(ix / 8)] >> (ix % 8)) & 1u;
}

void TBitFld::SetBit(int32_t ix, bool value) {
  if (ix < 0 || ix > FSize) return;
  const uint8_t mask = static_cast<uint8_t>(1u << (ix % 8));
  uint8_t& b = FBitArray[static_cast<std::size_t>(ix / 8)];
  b = value ? static_cast<uint8_t>(b | mask) : static_cast<uint8_t>(b & ~mask);
}

void TBitFld::ToggleBit(int32_t ix) {
  if (ix < 0 || ix > FSize) return;
  FBitArray[static_cast<std::size_t>(ix / 8)] ^= static_cast<uint8_t>(1u << (ix % 8));
}

int32_t TBitFld::CountTrueBits() const {
  if (FBitArray.empty()) return 0;
  const std::size_t full = static_cast<std::size_t>(FSize / 8);
  int32_t count = 0;
  for (std::size_t i = 0; i < full; ++i) count += std::popcount(FBitArray[i]);
  // For FSize 1000, bytes 0..124 are counted whole and byte 125 only at bit 0, so spare bits never
  // count.
  return count + std::popcount(static_cast<uint8_t>(FBitArray[full] & LastByteMask(FSize)));
}

int32_t TBitFld::FirstTrueBit() const {
  if (FBitArray.empty()) return -1;
  const std::size_t last = static_cast<std::size_t>(FSize / 8);
  for (std::size_t i = 0; i <= last; ++i) {
    uint8_t b = FBitArray[i];
    if (i == last) b &= LastByteMask(FSize);
    // 8 * byte index + trailing zeros of the first nonzero byte; byte 2 holding 0x08 gives 19.
    if (b != 0) return static_cast<int32_t>(8 * i) + std::countr_zero(b);
  }
  return -1;
}

void TBitFld::MakeListOfBits(TIntArray& BitList, bool State) const {
  const int32_t nSet = CountTrueBits();
  // The list is sized from the count in advance: State false needs the FSize + 1 - nSet clear
  // bits, for example 15 for size 17 with three bits set.
  BitList.resize(static_cast<std::size_t>(State ? nSet : FSize + 1 - nSet));
  std::size_t n = 0;
  for (int32_t ix = 0; ix <= FSize && n < BitList.size(); ++ix)
    if (GetBit(ix) == State) BitList[n++] = ix;
}

void TBitFld::Invert() {
  for (uint8_t& b : FBitArray) b = static_cast<uint8_t>(~b);
  ClearSpareBits();
}

void TBitFld::CombineWith(const TBitFld* SecondBArray, TLogicOp Operation) {
  if (SecondBArray == nullptr || SecondBArray->FSize != FSize || FBitArray.empty() ||
      SecondBArray->FBitArray.empty())
    return;
  // Only the FSize / 8 + 1 bytes up to the one holding bit FSize are combined. The negating
  // operations can set bits above FSize in that byte, and ClearSpareBits removes them.
  detail::CombineBytes(FBitArray.data(), SecondBArray->FBitArray.data(),
                       static_cast<std::size_t>(FSize / 8 + 1), Operation);
  ClearSpareBits();
}

void TBitFld::RandomFill(double Percent) {
  // NaN counts as 0 %.
  const double p = Percent >= 0 ? std::min(Percent, 100.0) : 0.0;
  // 33.3 % of a 1000-bit field gives 333.
  SetRandBitsIntern(static_cast<int32_t>(std::nearbyint(p * 0.01 * FSize)));
}

void TBitFld::RandomFill(int32_t NBits) {
  SetRandBitsIntern(std::clamp(NBits, 0, FSize));
}

void TBitFld::SetRandBitsIntern(int32_t n) {
  // Draw the minority: clear bits out of a full field when most bits are to be
  // set, set bits in an empty one otherwise. Rounding the draw makes indexes 0
  // and Size half as likely per draw as the others.
  auto draw = [this] { return static_cast<int32_t>(std::nearbyint(RandomReal() * FSize)); };
  // Works on the smaller part of the field: for n = 600 of 1001 bits it clears 401 positions
  // instead of setting 600.
  if (n > FSize / 2) {
    std::fill(FBitArray.begin(), FBitArray.end(), 0xFF);
    ClearSpareBits();
    // set counts the bits still on. A draw that hits a bit already cleared is repeated without
    // counting, so the loop stops at exactly n.
    for (int32_t set = FSize + 1; set > n;) {
      const int32_t ix = draw();
      if (GetBit(ix)) {
        SetBit(ix, false);
        --set;
      }
    }
  } else {
    Clear();
    for (int32_t set = 0; set < n;) {
      const int32_t ix = draw();
      if (!GetBit(ix)) {
        SetBit(ix, true);
        ++set;
      }
    }
  }
}

}  // namespace qiv
