// Decodes arbitrary text as ASCII85, and checks that arbitrary bytes survive
// an encode-decode round trip. Inputs may be long enough to cross the codec's
// 16 KB and 48 KB blocks.
// libFuzzer: -max_len=131072
#include <cstdint>
#include <cstdlib>
#include <string>

#include "qiv/dstruct/ascii85.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  qiv::TStringStream text(input), decoded;
  const int32_t result = qiv::DecodeASCII85(text, decoded);
  if (result != 0 && result != -1 && result != -2) std::abort();
  // At most four bytes come from each character ('z'), and the source is
  // never left beyond its end.
  if (decoded.Size() > 4 * static_cast<int64_t>(size)) std::abort();
  if (text.Position() < 0 || text.Position() > static_cast<int64_t>(size)) std::abort();

  qiv::TStringStream raw(input), encoded, back;
  qiv::EncodeASCII85(raw, encoded);
  encoded.SetPosition(0);
  if (qiv::DecodeASCII85(encoded, back) != 0 || back.DataString() != input) std::abort();
  return 0;
}
