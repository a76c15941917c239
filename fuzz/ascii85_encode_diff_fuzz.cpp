// Differential check of the ASCII85 encoder: the text written through the
// processor-specific loops must equal the portable one (forced in the same
// run), whole groups through both kernels directly must agree, and the text
// must decode back to the input.
//
// Input: one option byte (bit 7 repeats the body past the encoder's 16 KB
// and 48 KB blocks), then the body.
// libFuzzer: -max_len=8192
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "qiv/dstruct/ascii85.h"
#include "qiv/dstruct/ascii85_kernels.h"

namespace {

std::string Encode(const std::string& bytes) {
  qiv::TStringStream in(bytes), out;
  qiv::EncodeASCII85(in, out);
  return out.DataString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  if ((data[0] & 0x80) && !body.empty()) {
    // Repeat up to a length just around a block boundary, chosen by the rest
    // of the option byte.
    const size_t target = (data[0] & 0x40 ? 48 * 1024 : 16 * 1024) + (data[0] & 0x3F) * 7 - 200;
    while (body.size() < target) body += body;
    body.resize(target);
  }

  qiv::detail::ForcePortableKernels(false);
  const std::string fast = Encode(body);
  qiv::detail::ForcePortableKernels(true);
  const std::string portable = Encode(body);
  qiv::detail::ForcePortableKernels(false);
  if (fast != portable) __builtin_trap();

  qiv::TStringStream text(fast), back;
  if (qiv::DecodeASCII85(text, back) != 0 || back.DataString() != body) __builtin_trap();

  if (qiv::detail::HaveAvx2()) {
    const size_t groups = body.size() / 4;
    const auto* in = reinterpret_cast<const uint8_t*>(body.data());
    std::vector<uint8_t> a(groups * 5 + 1), b(groups * 5 + 1);
    const uint8_t* endA = qiv::detail::EncodeASCII85GroupsAvx2(in, groups, a.data());
    const uint8_t* endB = qiv::detail::EncodeASCII85GroupsPortable(in, groups, b.data());
    if (endA - a.data() != endB - b.data() || a != b) __builtin_trap();
  }
  return 0;
}
