#include "qiv/streams/byte_reader.h"

#include <algorithm>

namespace qiv::detail {

namespace {

// Read-ahead starts small because most callers take a few bytes (a number, a
// line) and the rest must be given back with a seek.
constexpr int64_t kFirstChunk = 64;

}  // namespace

TByteReader::TByteReader(TStream& stream) : FStream(stream) {
  try {
    FBase = FStream.Position();
  } catch (const Exception&) {
    FBase = -1;
  }
  if (FBase >= 0) FChunk = kFirstChunk;
}

TByteReader::~TByteReader() {
  try {
    Finish();
  } catch (const Exception&) {
    // A destructor must not raise; the read itself already succeeded.
  }
}

bool TByteReader::Refill(uint8_t& b) {
  if (FBase >= 0) FBase += FLen;
  FPos = 0;
  FLen = 0;
  const int64_t n = FStream.Read(FBuf.data(), FChunk);
  if (FBase >= 0) FChunk = std::min<int64_t>(FChunk * 2, static_cast<int64_t>(FBuf.size()));
  if (n <= 0) return false;
  FLen = std::min<int64_t>(n, static_cast<int64_t>(FBuf.size()));
  b = FBuf[0];
  FPos = 1;
  return true;
}

void TByteReader::Finish() {
  if (FBase >= 0 && FPos < FLen) {
    FStream.SetPosition(FBase + FPos);
    FBase += FPos;
    FLen = 0;
    FPos = 0;
  }
}

}  // namespace qiv::detail
