// Decodes arbitrary bytes as uuencoded text, as a body and as a whole file,
// and checks that encoding the bytes and decoding them again gives them back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "qiv/platform/text.h"
#include "qiv/stringl/uu_coding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qiv::String text =
      qiv::BytesToString(std::string(reinterpret_cast<const char*>(data), size));
  const qiv::String decoded = qiv::UUDecodeStr(text);
  // Every 4 characters give at most 3 bytes.
  if (decoded.size() > text.size()) __builtin_trap();
  qiv::String whole, problem;
  const bool ok = qiv::TryUUDecodeStr(text, true, whole, problem);
  if (ok != problem.empty()) __builtin_trap();
  // A complete file holds the same data as its body.
  if (ok && whole != decoded) __builtin_trap();
  if (qiv::UUDecodeStr(qiv::UUEncodeStr(text)) != text) __builtin_trap();
  return 0;
}
