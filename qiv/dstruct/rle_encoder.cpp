// The run-length coder. Its buffer starts at 4 * BufLeng bytes; when a caller
// feeds more than fits before taking the output out (a long input portion, a
// long run decoded into a small block length), the buffer grows instead of
// being overrun.
//
// Blocks are handed out from a read position rather than by moving the rest of
// the output to the front each time: with a small block length and much
// pending output (a run of 255 decoded into blocks of 1 byte), moving would
// cost time with the square of the output. The pending bytes move to the front
// only when the buffer is full and at least half of it has been handed out,
// or when it grows, so each byte moves a bounded number of times.
#include "qiv/dstruct/rle_encoder.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "qiv/dstruct/alloc_error.h"

namespace qiv {

TRLEncoder::TRLEncoder(TComponent* AOwner) : TComponent(AOwner) {
  detail::AllocateOrRaise(*this, [&] { FBuffer.assign(4 * static_cast<size_t>(FBufLeng), 0); });
}

void TRLEncoder::EnsureRoom(size_t extra) {
  if (static_cast<size_t>(FBufPoi) + extra <= FBuffer.size()) return;
  const size_t pending = static_cast<size_t>(Pending());
  const size_t need = pending + extra;
  if (static_cast<size_t>(FReadPoi) >= pending && need <= FBuffer.size()) {
    std::memmove(FBuffer.data(), FBuffer.data() + FReadPoi, pending);
  } else {
    // Pending output is counted in 32 bits.
    if (need > static_cast<size_t>(INT32_MAX))
      detail::RaiseComponentError(*this, u"not enough memory on heap");
    TBytes bigger;
    detail::AllocateOrRaise(*this, [&] {
      bigger.resize(std::min(std::max(need, 2 * FBuffer.size()), static_cast<size_t>(INT32_MAX)));
    });
    std::memcpy(bigger.data(), FBuffer.data() + FReadPoi, pending);
    FBuffer.swap(bigger);
  }
  FReadPoi = 0;
  FBufPoi = static_cast<int32_t>(pending);
}

void TRLEncoder::AppendTriple(uint8_t count, uint8_t b) {
  Append(FLeadInByte);
  Append(count);
  Append(b);
}

void TRLEncoder::FlushRun() {
  if (FLastB != FLeadInByte && FCount <= 2) {
    for (int i = 0; i < FCount; ++i) Append(FLastB);
  } else {
    AppendTriple(FCount, FLastB);
  }
}

bool TRLEncoder::Encode(const TBytes& InBuf, int32_t NumBytes) {
  const size_t n = NumBytes <= 0 ? 0 : std::min(static_cast<size_t>(NumBytes), InBuf.size());
  FClosed = false;
  // Each byte adds at most one triple (a run of the marker byte broken off).
  constexpr size_t kPortion = 64 * 1024;
  for (size_t start = 0; start < n; start += kPortion) {
    const size_t end = std::min(n, start + kPortion);
    EnsureRoom(3 * (end - start));
    for (size_t i = start; i < end; ++i) {
      const uint8_t x = InBuf[i];
      if (FCount == 0) {
        FCount = 1;
        FLastB = x;
      } else if (x == FLastB) {
        if (++FCount == 255) {
          AppendTriple(255, FLastB);
          FCount = 0;
        }
      } else {
        FlushRun();
        FCount = 1;
        FLastB = x;
      }
    }
  }
  return Pending() >= FBufLeng;
}

bool TRLEncoder::Decode(uint8_t InByte) {
  switch (FDecodeSt) {
    case TDecodeSt::rlData:
      if (InByte == FLeadInByte) {
        FDecodeSt = TDecodeSt::rlLeadin;
      } else {
        EnsureRoom(1);
        Append(InByte);
      }
      break;
    case TDecodeSt::rlLeadin:
      FCount = InByte;
      FDecodeSt = TDecodeSt::rlCnt;
      break;
    case TDecodeSt::rlCnt:
      EnsureRoom(FCount);
      std::memset(FBuffer.data() + FBufPoi, InByte, FCount);
      FBufPoi += FCount;
      FCount = 0;
      FDecodeSt = TDecodeSt::rlData;
      break;
  }
  return Pending() >= FBufLeng;
}

int32_t TRLEncoder::Deliver(TBytes& OutBuf, int32_t count) {
  if (count <= 0) return 0;
  if (OutBuf.size() < static_cast<size_t>(count)) OutBuf.resize(static_cast<size_t>(count));
  std::memcpy(OutBuf.data(), FBuffer.data() + FReadPoi, static_cast<size_t>(count));
  FReadPoi += count;
  // Drained: start over at the front, so that the buffer does not fill up.
  if (FReadPoi == FBufPoi) Discard();
  return count;
}

void TRLEncoder::GetResult(TBytes& OutBuf) {
  if (Pending() >= FBufLeng) Deliver(OutBuf, FBufLeng);
}

int32_t TRLEncoder::Finish(TBytes& OutBuf) {
  // Only the first Finish after encoding closes the run. Appending a triple on
  // every call would, with a block length below 3, add more than each call
  // hands out, and a caller draining the output would never get to the end.
  if (!FClosed) {
    EnsureRoom(3);
    AppendTriple(FCount, FLastB);
    FCount = 0;
    FClosed = true;
  }
  return Deliver(OutBuf, std::min(Pending(), FBufLeng));
}

int32_t TRLEncoder::GetRest(TBytes& OutBuf) {
  return Deliver(OutBuf, std::min(Pending(), FBufLeng));
}

void TRLEncoder::Reset() {
  FClosed = false;
  Discard();
  FCount = 0;
  FLastB = 0;
  FDecodeSt = TDecodeSt::rlData;
}

void TRLEncoder::SetBufLeng(int32_t value) {
  if (value == FBufLeng || value < 1) return;
  detail::AllocateOrRaise(*this, [&] {
    TBytes fresh(4 * static_cast<size_t>(value), 0);
    FBuffer.swap(fresh);
  });
  FBufLeng = value;
  // The old pending bytes are gone with the old buffer; a count left behind
  // would point past the new one.
  Discard();
}

}  // namespace qiv
