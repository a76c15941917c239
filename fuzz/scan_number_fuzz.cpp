// Runs both number scanners over arbitrary bytes until the stream is used up,
// with the first byte choosing the scanner's options.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "qiv/streams/number_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool allowExponent = (data[0] & 1) != 0;
  const int32_t mode = (data[0] >> 1) & 3;
  const bool decimal = (data[0] & 8) != 0;
  qiv::TStringStream stream{std::string(reinterpret_cast<const char*>(data + 1), size - 1)};
  while (stream.Position() < stream.Size()) {
    const int64_t before = stream.Position();
    if (decimal) {
      (void)qiv::ScanStreamDecimal(stream);
    } else {
      const double v = qiv::ScanStreamFPNum(stream, allowExponent, mode);
      if (!std::isfinite(v) || std::fabs(v) > 1.7e308) __builtin_trap();
    }
    // Every scan consumes at least one byte.
    if (stream.Position() <= before) __builtin_trap();
  }
  return 0;
}
