// A test stream that behaves like a pipe: it cannot seek or report its
// position, and hands out at most maxPiece bytes per read.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "qiv/platform/streams.h"

namespace qiv::test {

class TPipeStream : public TStream {
 public:
  explicit TPipeStream(std::string data, int64_t maxPiece = INT64_MAX)
      : FData(std::move(data)), FMaxPiece(maxPiece) {}
  int64_t Read(void* buffer, int64_t count) override {
    const int64_t n =
        std::min<int64_t>({count, FMaxPiece, static_cast<int64_t>(FData.size() - FPos)});
    if (n <= 0) return 0;
    FData.copy(static_cast<char*>(buffer), static_cast<size_t>(n), FPos);
    FPos += static_cast<size_t>(n);
    return n;
  }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t, TSeekOrigin) override { return -1; }
  void SetSize(int64_t) override {}

 private:
  std::string FData;
  int64_t FMaxPiece;
  size_t FPos = 0;
};

}  // namespace qiv::test
