#include "qiv/streams/stream_text.h"

#include <array>

#include "qiv/streams/byte_reader.h"

namespace qiv {

void WriteStringStream(TStream& stream, const String& text) {
  std::array<uint8_t, 4096> buf;
  size_t n = 0;
  for (const Char c : text) {
    buf[n++] = static_cast<uint8_t>(c & 0xFF);
    if (n == buf.size()) {
      stream.WriteBuffer(buf.data(), static_cast<int64_t>(n));
      n = 0;
    }
  }
  if (n > 0) stream.WriteBuffer(buf.data(), static_cast<int64_t>(n));
}

void WriteLnStream(TStream& stream, const String& text) {
  WriteStringStream(stream, text);
  static constexpr uint8_t kCrLf[2] = {13, 10};
  stream.WriteBuffer(kCrLf, 2);
}

namespace {

enum : int32_t { kEndLF = 0, kEndCR = 1, kEndCRorLF = 2, kEndLFCR = 3, kEndCRLF = 4 };

bool EndsLine(int32_t mode, uint8_t b, uint8_t previous) {
  switch (mode) {
    case kEndLF:
      return b == 10;
    case kEndCR:
      return b == 13;
    case kEndCRorLF:
      return b == 10 || b == 13;
    case kEndLFCR:
      return b == 13 && previous == 10;
    case kEndCRLF:
      return b == 10 && previous == 13;
    default:
      return false;
  }
}

}  // namespace

String ReadLnStream(TStream& stream, bool& atEnd, int32_t lineEndMode) {
  atEnd = false;
  String line;
  detail::TByteReader reader(stream);
  uint8_t b = 0;
  uint8_t previous = 0;
  for (;;) {
    if (!reader.Next(b)) {
      atEnd = true;
      break;
    }
    if (b >= 32 || b == 9) {
      line.push_back(static_cast<Char>(b));
    } else if (EndsLine(lineEndMode, b, previous)) {
      break;
    }
    previous = b;
  }
  reader.Finish();
  return line;
}

String StreamAsString(TStream& stream) {
  String result;
  // Only a read that gives nothing ends the reading: streams that hand out
  // their bytes in pieces (pipes, sockets) return short blocks long before
  // their end, and stopping at the first one would drop the rest.
  std::array<uint8_t, 256> buf;
  for (;;) {
    const int64_t n = stream.Read(buf.data(), static_cast<int64_t>(buf.size()));
    if (n <= 0) break;
    for (int64_t i = 0; i < n; ++i)
      result.push_back(static_cast<Char>(buf[static_cast<size_t>(i)]));
  }
  return result;
}

}  // namespace qiv
