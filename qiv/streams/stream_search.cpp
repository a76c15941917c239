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
  const size_t m = wanted.size();
  String text;
  String lowered;  // the lower-cased text, whose end is compared with the delimiter
  // The byte reader gives back what it read ahead on streams that can seek
  // and reads no further than asked on those that cannot, so the bytes after
  // the delimiter stay in the stream either way.
  detail::TByteReader reader(stream);
  uint8_t b = 0;
  while (reader.Next(b)) {
    const Char c = static_cast<Char>(b);
    text.push_back(c);
    lowered.push_back(LoCase(c));
    if (m > 0 && lowered.size() >= m && lowered.compare(lowered.size() - m, m, wanted) == 0) {
      status = 0;
      reader.Finish();
      return text;
    }
  }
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
