#include "qiv/streams/stream_binary.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace qiv {

namespace {

// True where long double is the 80-bit x87 type stored in its native
// little-endian layout, so the 10 bytes can be copied as they are.
constexpr bool kNativeX87 =
    LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && std::endian::native == std::endian::little;

constexpr int32_t kX87Bias = 16383;

// Reads exactly n bytes; false (never an exception) when they cannot be had.
bool ReadExactly(TStream& stream, uint8_t* buf, int64_t n) {
  try {
    stream.ReadBuffer(buf, n);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

uint64_t LoadLE(const uint8_t* p, int n) {
  uint64_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

void StoreLE(uint64_t v, uint8_t* p, int n) {
  for (int i = 0; i < n; ++i) {
    p[i] = static_cast<uint8_t>(v & 0xFF);
    v >>= 8;
  }
}

}  // namespace

namespace detail {

TX87Bytes ExtendedToX87Portable(Extended value) {
  TX87Bytes out{};
  uint64_t mantissa = 0;
  uint32_t exponent = 0;
  const bool negative = std::signbit(value);
  if (std::isnan(value)) {
    exponent = 0x7FFF;
    mantissa = 0xC000000000000000ULL;  // the default quiet NaN
  } else if (std::isinf(value)) {
    exponent = 0x7FFF;
    mantissa = 0x8000000000000000ULL;
  } else if (value != 0) {
    int e = 0;
    const Extended m = std::frexp(std::fabs(value), &e);  // m in [0.5, 1)
    // 64 significant bits, rounded to nearest; a carry out of the top bit
    // moves to the next binade.
    Extended scaled = std::nearbyint(std::ldexp(m, 64));
    if (scaled >= std::ldexp(Extended(1), 64)) {
      scaled = std::ldexp(scaled, -1);
      ++e;
    }
    int32_t biased = e - 1 + kX87Bias;
    if (biased >= 0x7FFF) {
      exponent = 0x7FFF;
      mantissa = 0x8000000000000000ULL;
    } else if (biased > 0) {
      exponent = static_cast<uint32_t>(biased);
      mantissa = static_cast<uint64_t>(scaled);
    } else {
      // Below the normal range: a denormal with exponent field 0, whose
      // mantissa is the value in units of 2^-16445.
      const Extended units = std::nearbyint(std::ldexp(std::fabs(value), 16445));
      mantissa = units >= std::ldexp(Extended(1), 64) ? 0 : static_cast<uint64_t>(units);
    }
  }
  StoreLE(mantissa, out.data(), 8);
  StoreLE(exponent | (negative ? 0x8000u : 0u), out.data() + 8, 2);
  return out;
}

bool IsUnsupportedX87(const TX87Bytes& bytes) {
  const bool integerBit = (bytes[7] & 0x80u) != 0;
  const bool exponentZero = bytes[8] == 0 && (bytes[9] & 0x7Fu) == 0;
  return !exponentZero && !integerBit;
}

Extended X87ToExtendedPortable(const TX87Bytes& bytes) {
  const uint64_t mantissa = LoadLE(bytes.data(), 8);
  const uint32_t signExp = static_cast<uint32_t>(LoadLE(bytes.data() + 8, 2));
  const bool negative = (signExp & 0x8000u) != 0;
  const int32_t exponent = static_cast<int32_t>(signExp & 0x7FFFu);
  Extended v;
  if (IsUnsupportedX87(bytes)) {
    v = std::numeric_limits<Extended>::quiet_NaN();
  } else if (exponent == 0x7FFF) {
    v = (mantissa << 1) == 0 ? std::numeric_limits<Extended>::infinity()
                             : std::numeric_limits<Extended>::quiet_NaN();
  } else {
    // Denormals have the exponent of the smallest normal; the integer bit is
    // taken as stored.
    const int32_t e = (exponent == 0 ? 1 : exponent) - kX87Bias - 63;
    // Scale in two steps so that an intermediate never leaves the range of a
    // narrower long double before the final result is known.
    const Extended hi = static_cast<Extended>(mantissa >> 32);
    const Extended lo = static_cast<Extended>(mantissa & 0xFFFFFFFFULL);
    v = std::ldexp(hi, e + 32) + std::ldexp(lo, e);
  }
  return negative ? -v : v;
}

TX87Bytes ExtendedToX87(Extended value) {
  if constexpr (kNativeX87) {
    TX87Bytes out;
    std::memcpy(out.data(), &value, out.size());
    return out;
  } else {
    return ExtendedToX87Portable(value);
  }
}

Extended X87ToExtended(const TX87Bytes& bytes) {
  if constexpr (kNativeX87) {
    // Handed over as they are, such encodings would compare unordered with
    // everything without being a proper NaN.
    if (IsUnsupportedX87(bytes)) return std::numeric_limits<Extended>::quiet_NaN();
    Extended v = 0;
    std::memcpy(&v, bytes.data(), bytes.size());
    return v;
  } else {
    return X87ToExtendedPortable(bytes);
  }
}

}  // namespace detail

void WriteLongintToStream(TStream& stream, int32_t value) {
  uint8_t buf[4];
  StoreLE(static_cast<uint32_t>(value), buf, 4);
  stream.WriteBuffer(buf, 4);
}

void WriteExtendedToStream(TStream& stream, Extended value) {
  const detail::TX87Bytes bytes = detail::ExtendedToX87(value);
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

int32_t ReadLongintFromStream(TStream& stream, bool& failed) {
  uint8_t buf[4];
  failed = !ReadExactly(stream, buf, 4);
  return failed ? 0 : static_cast<int32_t>(static_cast<uint32_t>(LoadLE(buf, 4)));
}

double ReadDoubleFromStream(TStream& stream, bool& failed) {
  uint8_t buf[8];
  failed = !ReadExactly(stream, buf, 8);
  return failed ? 0.0 : std::bit_cast<double>(LoadLE(buf, 8));
}

Extended ReadExtendedFromStream(TStream& stream, bool& failed) {
  detail::TX87Bytes bytes;
  failed = !ReadExactly(stream, bytes.data(), static_cast<int64_t>(bytes.size()));
  return failed ? 0 : detail::X87ToExtended(bytes);
}

}  // namespace qiv
