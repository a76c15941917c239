#include "qiv/streams/stream_search.h"

#include <algorithm>
#include <array>

#include "qiv/platform/text.h"
#include "qiv/streams/byte_reader.h"

namespace qiv {

bool FindInStream(TStream& stream, uint8_t b) {
  detail::TByteReader reader(stream);
  uint8_t c = 0;
  while (reader.Next(c)) {
    if (c == b) {
      reader.Finish();
      return true;
    }
  }
  return false;
}

String ReadStreamUntil(TStream& stream, const String& delimiter, int32_t& status) {
  status = -1;
  const String wanted = LowerCase(delimiter);
  const int64_t start = stream.Position();
  String text;
  String lowered;  // the lower-cased text, searched as it grows
  size_t searchFrom = 0;
  size_t found = String::npos;
  std::array<uint8_t, 256> block;
  for (;;) {
    const int64_t n = stream.Read(block.data(), static_cast<int64_t>(block.size()));
    for (int64_t i = 0; i < n; ++i) {
      const Char c = static_cast<Char>(block[static_cast<size_t>(i)]);
      text.push_back(c);
      lowered.push_back(LoCase(c));
    }
    if (!wanted.empty()) {
      found = lowered.find(wanted, searchFrom);
      if (found != String::npos) break;
      // A match may straddle the next block boundary.
      if (lowered.size() >= wanted.size()) searchFrom = lowered.size() - wanted.size() + 1;
    }
    if (n < static_cast<int64_t>(block.size())) break;
  }
  if (found == String::npos) return text;
  status = 0;
  const size_t end = found + wanted.size();
  text.resize(end);
  if (start >= 0) stream.SetPosition(start + static_cast<int64_t>(end));
  return text;
}

int32_t CountLinesInStream(TStream& stream) {
  int32_t lines = 0;
  std::array<uint8_t, 4096> block;
  for (;;) {
    const int64_t n = stream.Read(block.data(), static_cast<int64_t>(block.size()));
    if (n <= 0) break;
    lines += static_cast<int32_t>(std::count(block.begin(), block.begin() + n, uint8_t{10}));
  }
  return lines;
}

}  // namespace qiv
