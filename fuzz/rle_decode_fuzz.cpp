// Runs arbitrary bytes through the run-length decoder with a block length
// taken from the first byte and compares with a straightforward decoding;
// then encodes the same bytes in portions and checks the round trip.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "qiv/dstruct/rle_encoder.h"

namespace {

qiv::TBytes ReferenceDecode(const uint8_t* p, size_t n) {
  qiv::TBytes out;
  for (size_t i = 0; i < n; ++i) {
    if (p[i] != 165) {
      out.push_back(p[i]);
    } else if (i + 2 < n) {
      out.insert(out.end(), p[i + 1], p[i + 2]);
      i += 2;
    } else {
      break;  // an unfinished triple gives nothing
    }
  }
  return out;
}

void Append(qiv::TBytes& to, const qiv::TBytes& block, int32_t n) {
  to.insert(to.end(), block.begin(), block.begin() + n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int32_t bufLeng = 1 + data[0] % 64;
  const size_t portion = 1 + data[1] % 97;
  data += 2;
  size -= 2;

  qiv::TRLEncoder rle(nullptr);
  rle.SetBufLeng(bufLeng);
  qiv::TBytes out, block;
  for (size_t i = 0; i < size; ++i)
    if (rle.Decode(data[i])) {
      rle.GetResult(block);
      Append(out, block, bufLeng);
    }
  while (const int32_t n = rle.GetRest(block)) Append(out, block, n);
  if (out != ReferenceDecode(data, size)) std::abort();

  rle.Reset();
  qiv::TBytes coded;
  for (size_t i = 0; i < size; i += portion) {
    const qiv::TBytes piece(data + i, data + std::min(size, i + portion));
    if (rle.Encode(piece, static_cast<int32_t>(piece.size())))
      while (rle.Pending() >= bufLeng) {
        rle.GetResult(block);
        Append(coded, block, bufLeng);
      }
  }
  for (int32_t n = bufLeng; n == bufLeng;) {
    n = rle.Finish(block);
    Append(coded, block, n);
  }
  if (ReferenceDecode(coded.data(), coded.size()) != qiv::TBytes(data, data + size)) std::abort();
  return 0;
}
