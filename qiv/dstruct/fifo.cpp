/*
 * FInPoi is where the next byte goes and FOutPoi is where the next one is read. Equal indexes mean
 * empty, and one slot always stays free so that full (Next(FInPoi) == FOutPoi) differs from empty.
 */
#include "qiv/dstruct/fifo.h"

#include "qiv/dstruct/alloc_error.h"

namespace qiv {

namespace {
constexpr const char16_t* kTooLarge = u"FIFO structure too large";
}

TFifo::TFifo(TComponent* AOwner) : TComponent(AOwner) {
  SetSize(256);
}

void TFifo::SetSize(int32_t value) {
  if (value <= 0 || value == FLength) return;
  TBytes ring;
  // The new ring is built in a local, so if allocation raises, FData, FLength and both indexes are
  // left as they were.
  detail::AllocateOrRaise(
      *this, [&] { ring.assign(static_cast<std::size_t>(value), 0); }, kTooLarge);
  // The stored bytes would not keep their order in a ring of another size;
  // the FIFO starts empty instead.
  FData.swap(ring);
  FLength = value;
  Clear();
}

bool TFifo::PutByte(uint8_t InByte) {
  if (Full()) return false;
  FData[static_cast<std::size_t>(FInPoi)] = InByte;
  FInPoi = Next(FInPoi);
  return true;
}

bool TFifo::ForceByte(uint8_t InByte) {
  const bool discard = Full();
  if (discard) FOutPoi = Next(FOutPoi);
  PutByte(InByte);
  return discard;
}

bool TFifo::LoadBack(uint8_t InByte) {
  if (Full()) return false;
  // Steps back with wrap: from 0 it goes to FLength - 1.
  FOutPoi = (FOutPoi == 0 ? FLength : FOutPoi) - 1;
  FData[static_cast<std::size_t>(FOutPoi)] = InByte;
  return true;
}

bool TFifo::GetByte(uint8_t& OutByte) {
  if (FInPoi == FOutPoi) return false;
  OutByte = FData[static_cast<std::size_t>(FOutPoi)];
  FOutPoi = Next(FOutPoi);
  return true;
}

bool TFifo::SenseByte(int32_t ix, uint8_t& OutByte) const {
  if (ix < 0 || ix >= CountBytes()) return false;
  // For example, in a ring of 4 with FOutPoi = 3, ix = 2 reads slot 1.
  const int64_t pos = (int64_t{FOutPoi} + ix) % FLength;
  OutByte = FData[static_cast<std::size_t>(pos)];
  return true;
}

int32_t TFifo::CountBytes() const {
  const int32_t n = FInPoi - FOutPoi;
  // For example, in a ring of 4 with FInPoi = 1 and FOutPoi = 3: -2 + 4 = 2 bytes.
  return n < 0 ? n + FLength : n;
}

void TFifo::Clear() {
  FInPoi = 0;
  FOutPoi = 0;
}

}  // namespace qiv
