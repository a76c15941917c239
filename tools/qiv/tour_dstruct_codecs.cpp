// Tour lines of the checksums and codecs: CRC-16, CRC-32, SHA-1, ASCII85 and
// the run-length coder.
#include <cstdio>
#include <ostream>
#include <string>

#include "qiv/dstruct/ascii85.h"
#include "qiv/dstruct/checksums.h"
#include "qiv/dstruct/rle_encoder.h"
#include "qiv/platform/text.h"
#include "tools/qiv/command.h"

namespace {

// "%0*X" takes the width from digits and pads with zeros in upper-case hex, so Hex(0x1F, 4) gives
// "001F"; 16 bytes hold the 8 digits of a uint32_t.
std::string Hex(uint32_t v, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*X", digits, v);
  return buf;
}

void ShowChecksums(std::ostream& out) {
  // "123456789" is the usual check input for CRCs; the 9 passed to the CRC functions is its
  // length.
  const qiv::TBytes digits{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  out << "  CRC16ofBuffer(\"123456789\"): crcZModem "
      << Hex(qiv::CRC16ofBuffer(digits, 9, qiv::TCRC16Mode::crcZModem), 4) << ", crcCCITT "
      << Hex(qiv::CRC16ofBuffer(digits, 9, qiv::TCRC16Mode::crcCCITT), 4) << "\n";
  out << "  CRC32ofBuffer(\"123456789\") = "
      << Hex(static_cast<uint32_t>(qiv::CRC32ofBuffer(digits, 9)), 8) << "\n";
  out << "  SHA1FromString(\"abc\") = "
      << qiv::StringToUtf8(qiv::SHA1DigestToHex(qiv::SHA1FromString(u"abc"))) << "\n";
}

void ShowAscii85(std::ostream& out) {
  // The explicit length keeps the four embedded zero bytes, which construction from the plain
  // literal would cut off at the first zero.
  const std::string bytes("Man \0\0\0\0!", 9);
  qiv::TStringStream in(bytes), text, back;
  qiv::EncodeASCII85(in, text);
  // Encoding leaves text positioned at its end, so it is rewound before decoding.
  text.SetPosition(0);
  const int32_t result = qiv::DecodeASCII85(text, back);
  out << "  EncodeASCII85(\"Man \", 4 zero bytes, \"!\") = " << text.DataString()
      << "; decoded back: " << back.DataString().size() << " bytes, result " << result << "\n";
}

void ShowRunLength(std::ostream& out) {
  qiv::TRLEncoder rle(nullptr);
  const qiv::TBytes input{'A', 'A', 'A', 'A', 'A', 'A', 'B', 165, 'C', 'C'};
  qiv::TBytes coded;
  rle.Encode(input, static_cast<int32_t>(input.size()));
  // Finish hands over the coded bytes and returns their count, which bounds the loop that prints
  // them.
  const int32_t n = rle.Finish(coded);
  out << "  TRLEncoder: A A A A A A B 165 C C ->";
  // int{} prints each byte as a number rather than as a character.
  for (int32_t i = 0; i < n; ++i) out << ' ' << int{coded[static_cast<size_t>(i)]};
  out << " (" << input.size() << " bytes in, " << n << " out)\n";
}

void ShowCodecs(std::ostream& out) {
  ShowChecksums(out);
  ShowAscii85(out);
  ShowRunLength(out);
}

// Order 71 puts the codecs just before the containers section at 72.
qiv::tool::TourRegistrar tour{71, "dstruct (checksums and codecs)", ShowCodecs};

}  // namespace
