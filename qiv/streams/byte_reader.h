// qiv/streams/byte_reader.h
//
// The byte-at-a-time reading that the line reader, the scanners and the tag
// reader share. It reads ahead in small growing blocks so that a file stream
// is not asked for one byte per call, and puts the stream position back just
// after the last byte handed out, so callers see exact consumption.
#pragma once

#include <array>
#include <cstdint>

#include "qiv/platform/streams.h"
#include "qiv/platform/types.h"

namespace qiv::detail {

class TByteReader {
 public:
  explicit TByteReader(TStream& stream);
  // Gives back the bytes read ahead; errors of the stream are not raised here.
  ~TByteReader();
  TByteReader(const TByteReader&) = delete;
  TByteReader& operator=(const TByteReader&) = delete;

  // The next byte; false when the stream has no more.
  bool Next(uint8_t& b) {
    if (FPos < FLen) {
      b = FBuf[FPos++];
      return true;
    }
    return Refill(b);
  }
  // Sets the stream position just after the last byte handed out.
  void Finish();

 private:
  bool Refill(uint8_t& b);

  TStream& FStream;
  // Stream position of FBuf[0]; -1 when the stream cannot report positions,
  // in which case it is read one byte per call and nothing is read ahead.
  int64_t FBase = -1;
  int64_t FChunk = 1;
  int64_t FPos = 0;
  int64_t FLen = 0;
  std::array<uint8_t, 4096> FBuf;
};

// The bytes of a stream as 8-bit characters (code = byte), the character
// source that the tag reader steps run over.
class TStreamChars {
 public:
  explicit TStreamChars(TStream& stream) : FReader(stream) {}
  bool Next(Char& c) {
    uint8_t b = 0;
    if (!FReader.Next(b)) return false;
    c = static_cast<Char>(b);
    return true;
  }
  void Finish() { FReader.Finish(); }

 private:
  TByteReader FReader;
};

}  // namespace qiv::detail
