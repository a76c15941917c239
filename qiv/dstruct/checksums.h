// qiv/dstruct/checksums.h
//
// CRC-16, CRC-32 and SHA-1 over buffers, streams and files. The routines keep
// no state between calls; the one-byte steps let callers checksum data as it
// arrives, and the block steps do the same for whole pieces at full speed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "qiv/platform/file_names.h"
#include "qiv/platform/streams.h"
#include "qiv/qivbase/types.h"

namespace qiv {

// Selects the start value of a CRC-16: 0 (XMODEM) or 0xFFFF (IBM-3740).
enum class TCRC16Mode : uint8_t { crcZModem, crcCCITT };

// A SHA-1 digest, byte 0 first in the digest's standard output order.
using TSHACode = std::array<uint8_t, 20>;

// Updates a CRC-16 (generator 0x1021, most significant bit first) by one byte.
// Applies no initial value and no final inversion.
uint16_t CalcNextCRC16(uint8_t b, uint16_t crc);

// Same as CalcNextCRC16 applied to each of the len bytes at data, in order.
uint16_t CalcCRC16ofBlock(const uint8_t* data, size_t len, uint16_t crc);

// CRC-16 of the first n bytes of buffer, started with 0 (crcZModem) or 0xFFFF
// (crcCCITT), no final xor. n <= 0 gives the start value; n beyond the buffer
// is cut to its size.
uint16_t CRC16ofBuffer(const TBytes& buffer, int32_t n, TCRC16Mode mode);

// Updates a CRC-32 (reflected generator 0xEDB88320) by one byte. Applies no
// initial value and no final inversion: chain from -1 (0xFFFFFFFF) and
// complement at the end.
int32_t CalcNextCRC32(uint8_t b, int32_t crc);

// Same as CalcNextCRC32 applied to each of the len bytes at data, in order.
int32_t CalcCRC32ofBlock(const uint8_t* data, size_t len, int32_t crc);

// CRC-32 (ISO-HDLC) of the first n bytes of buffer; n <= 0 gives 0, n beyond
// the buffer is cut to its size.
int32_t CRC32ofBuffer(const TBytes& buffer, int32_t n);

// CRC-32 of a file's contents, read in fixed blocks; 0 when the file cannot be
// opened or read. Never raises.
int32_t CalcCRC32ofFile(const String& fileName);

// A running SHA-1 digest for data that arrives in pieces. Final() completes
// the message, returns the digest, wipes the context and starts a new one.
// Raises EIntOverflow when the message grows beyond 2^64 - 1 bits.
class TSHA1Context {
 public:
  TSHA1Context() { Init(); }
  ~TSHA1Context() { Wipe(); }
  TSHA1Context(const TSHA1Context&) = delete;
  TSHA1Context& operator=(const TSHA1Context&) = delete;

  // Starts a new message.
  void Init();
  // Adds len bytes at data to the message.
  void Update(const void* data, size_t len);
  // Completes the message and returns its digest (see above).
  TSHACode Final();

 private:
  void Wipe();

  uint32_t FCountHi = 0;  // message length in bits, high and low halves
  uint32_t FCountLo = 0;
  uint32_t FFill = 0;  // bytes waiting in FBlock
  std::array<uint32_t, 5> FState{};
  std::array<uint8_t, 64> FBlock{};
};

// SHA-1 of the UTF-8 form of s (the empty string gives the digest of the empty
// message).
TSHACode SHA1FromString(const String& s);

// SHA-1 of the bytes from the stream's position to its end; the stream is left
// at its end. Read errors of the stream propagate.
TSHACode SHA1FromStream(TStream& stream);

// SHA-1 of a file's contents. A file that cannot be opened raises EFOpenError.
TSHACode SHA1FromFile(const String& fileName);

// The digest as 40 upper-case hexadecimal digits, byte 0 first.
String SHA1DigestToHex(const TSHACode& code);

// std::filesystem::path forms of the routines above that take file names:
// the name goes through PathToString, so every byte reaches the disk as given.
template <FileSystemPath P>
int32_t CalcCRC32ofFile(const P& fileName) {
  return CalcCRC32ofFile(PathToString(fileName));
}

template <FileSystemPath P>
TSHACode SHA1FromFile(const P& fileName) {
  return SHA1FromFile(PathToString(fileName));
}

}  // namespace qiv
