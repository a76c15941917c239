// Reads arbitrary bytes as a sequence of binary numbers (the byte before each
// chooses 32-bit integer, double or 80-bit extended) from a memory stream and
// from a stream that cannot seek, which must agree; and checks every 10-byte
// window as an x87 extended value: the native and the portable conversions
// must agree both ways.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "qiv/streams/stream_binary.h"
#include "qiv/streams/stream_test_util.h"

namespace {

bool Same(qiv::Extended a, qiv::Extended b) {
  return (std::isnan(a) && std::isnan(b)) || a == b;
}

// The reads of one stream, each value and failure flag in turn.
std::string ReadAll(qiv::TStream& s, const std::string& kinds) {
  std::string log;
  for (const char k : kinds) {
    bool failed = false;
    qiv::Extended v = 0;
    switch (static_cast<uint8_t>(k) % 3) {
      case 0:
        v = qiv::ReadLongintFromStream(s, failed);
        break;
      case 1:
        v = qiv::ReadDoubleFromStream(s, failed);
        break;
      default:
        v = qiv::ReadExtendedFromStream(s, failed);
    }
    if (failed && v != 0) __builtin_trap();
    const qiv::detail::TX87Bytes bytes = qiv::detail::ExtendedToX87Portable(v);
    log.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    log += failed ? 'F' : 'o';
    if (failed) break;
  }
  return log;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t kindCount = 1 + data[0] % 16;
  const int64_t piece = 1 + data[1] % 13;
  const std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::string kinds = rest.substr(0, kindCount);
  const std::string body = rest.substr(std::min(rest.size(), kindCount));

  qiv::TStringStream memory(body);
  qiv::test::TPipeStream pipe(body, piece);
  if (ReadAll(memory, kinds) != ReadAll(pipe, kinds)) __builtin_trap();

  for (size_t i = 0; i + 10 <= rest.size(); ++i) {
    qiv::detail::TX87Bytes bytes;
    std::memcpy(bytes.data(), rest.data() + i, 10);
    const qiv::Extended native = qiv::detail::X87ToExtended(bytes);
    const qiv::Extended portable = qiv::detail::X87ToExtendedPortable(bytes);
    if (!Same(native, portable)) __builtin_trap();
    if (std::isnan(native)) continue;
    // Written back, the value reads again the same on both paths (the bytes
    // may differ: a pseudo-denormal is written in its normal form).
    const qiv::Extended nativeBack = qiv::detail::X87ToExtended(qiv::detail::ExtendedToX87(native));
    const qiv::Extended portableBack =
        qiv::detail::X87ToExtendedPortable(qiv::detail::ExtendedToX87Portable(native));
    if (!Same(nativeBack, native) || !Same(portableBack, native)) __builtin_trap();
  }
  return 0;
}
