// Checksums and codecs on a short message: CRC-16 in both start modes,
// CRC-32, SHA-1, the library's ASCII85 form and the run-length coder, each
// decoded again and compared with the original.
#include <cstdio>
#include <string>

#include "qiv/qiv.h"

namespace {

std::string Text(qiv::TMemoryStream& s) {
  return std::string(reinterpret_cast<const char*>(s.Memory()), static_cast<size_t>(s.Size()));
}

}  // namespace

int main() {
  qiv::Initialize();

  const std::string check = "123456789";  // the usual check input
  const qiv::TBytes bytes(check.begin(), check.end());
  const int32_t n = static_cast<int32_t>(bytes.size());
  std::printf("CRC-16 XMODEM  %04x\n", qiv::CRC16ofBuffer(bytes, n, qiv::TCRC16Mode::crcZModem));
  std::printf("CRC-16 CCITT   %04x\n", qiv::CRC16ofBuffer(bytes, n, qiv::TCRC16Mode::crcCCITT));
  std::printf("CRC-32         %08x\n", static_cast<uint32_t>(qiv::CRC32ofBuffer(bytes, n)));

  // Data that arrives in pieces: chain the one-byte step from -1 and
  // complement at the end; the result equals the CRC of the whole buffer.
  int32_t crc = -1;
  for (uint8_t b : bytes) crc = qiv::CalcNextCRC32(b, crc);
  std::printf("CRC-32 stepped %08x\n", static_cast<uint32_t>(~crc));

  qiv::TSHA1Context sha;
  sha.Update("abc", 3);
  std::printf("SHA-1 of abc   %s\n", qiv::StringToUtf8(qiv::SHA1DigestToHex(sha.Final())).c_str());

  // ASCII85 works on streams: encode from one, decode into another.
  using namespace std::string_literals;
  const std::string message = "Measured at 12:00, zero-filled: \0\0\0\0 end"s;
  qiv::TMemoryStream plain, coded, decoded;
  plain.WriteBuffer(message.data(), static_cast<int64_t>(message.size()));
  plain.SetPosition(0);
  qiv::EncodeASCII85(plain, coded);
  std::printf("ASCII85        %s\n", Text(coded).c_str());
  coded.SetPosition(0);
  const int32_t status = qiv::DecodeASCII85(coded, decoded);
  std::printf("decoded        status %d, %s\n", status,
              Text(decoded) == message ? "equal to the original" : "DIFFERENT");

  // The run-length coder hands its output out in blocks of BufLeng bytes.
  qiv::TBytes raw(300, 0);
  for (size_t i = 0; i < 20; ++i) raw[i] = static_cast<uint8_t>('A' + i);
  qiv::TRLEncoder rle(nullptr);
  qiv::TBytes block, packed;
  rle.Encode(raw, static_cast<int32_t>(raw.size()));
  while (rle.Pending() >= rle.BufLeng()) {
    rle.GetResult(block);
    packed.insert(packed.end(), block.begin(), block.end());
  }
  for (int32_t got; (got = rle.Finish(block)) > 0;) {
    packed.insert(packed.end(), block.begin(), block.begin() + got);
    if (got < rle.BufLeng()) break;
  }
  std::printf("RLE            %zu bytes -> %zu bytes\n", raw.size(), packed.size());

  qiv::TRLEncoder unrle(nullptr);
  qiv::TBytes unpacked;
  for (uint8_t b : packed) {
    unrle.Decode(b);
    while (unrle.Pending() >= unrle.BufLeng()) {
      unrle.GetResult(block);
      unpacked.insert(unpacked.end(), block.begin(), block.end());
    }
  }
  for (int32_t got; (got = unrle.GetRest(block)) > 0;)
    unpacked.insert(unpacked.end(), block.begin(), block.begin() + got);
  std::printf("RLE decoded    %s\n", unpacked == raw ? "equal to the original" : "DIFFERENT");

  qiv::Finalize();
  return 0;
}
