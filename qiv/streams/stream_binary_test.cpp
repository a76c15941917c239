/*
 * Tests the little-endian binary numbers: the 10-byte x87 form written for known values, agreement
 * of the portable and native conversions, refused encodings read as NaN, integer and double
 * layout, and the failed flag on short streams. Byte sequences are compared as upper-case hex
 * strings, so a mismatch shows the bytes in the message.
 */
#include "qiv/streams/stream_binary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace qiv {
namespace {

// Two hex digits per byte in stream order, separated by single spaces.
std::string Hex(const uint8_t* p, size_t n) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    if (i) s += ' ';
    s += digits[p[i] >> 4];
    s += digits[p[i] & 15];
  }
  return s;
}

// The same for the raw bytes of a std::string, such as DataString().
std::string HexOf(const std::string& bytes) {
  return Hex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Bytes are the mantissa low byte first, then exponent and sign. For 1.0 only the integer bit is
// set and the exponent is 16383 (FF 3F). For 3.0, binary 1.1 times 2, the mantissa is C0 and the
// exponent 16384 (00 40). For -2.0 the sign bit turns 4000 into C000.
TEST(WriteExtendedToStream, WritesTheTenByteX87Form) {
  const struct {
    Extended value;
    const char* bytes;
  } cases[] = {
      {1.0L, "00 00 00 00 00 00 00 80 FF 3F"},
      {-2.0L, "00 00 00 00 00 00 00 80 00 C0"},
      {0.5L, "00 00 00 00 00 00 00 80 FE 3F"},
      {0.0L, "00 00 00 00 00 00 00 00 00 00"},
      {3.0L, "00 00 00 00 00 00 00 C0 00 40"},
      {std::numeric_limits<Extended>::infinity(), "00 00 00 00 00 00 00 80 FF 7F"},
  };
  for (const auto& c : cases) {
    TStringStream s;
    WriteExtendedToStream(s, c.value);
    EXPECT_EQ(HexOf(s.DataString()), c.bytes) << static_cast<double>(c.value);
    // The form computed from the value's parts is the same on this platform.
    const detail::TX87Bytes portable = detail::ExtendedToX87Portable(c.value);
    EXPECT_EQ(Hex(portable.data(), portable.size()), c.bytes);
    // failed starts true so that the read is seen to clear it.
    bool failed = true;
    s.SetPosition(0);
    EXPECT_EQ(ReadExtendedFromStream(s, failed), c.value);
    EXPECT_FALSE(failed);
  }
}

TEST(X87Form, PortableAndNativeConversionsAgree) {
  const Extended values[] = {1.0L / 3,
                             -123456.789L,
                             1e300L,
                             1e-300L,
                             std::numeric_limits<Extended>::max(),
                             std::numeric_limits<Extended>::min(),
                             std::numeric_limits<Extended>::denorm_min(),
                             std::numeric_limits<Extended>::min() / 1024,
                             -0.0L};
  for (const Extended v : values) {
    // Where long double is the x87 type, ExtendedToX87 copies the native bytes, so the portable
    // encoder is checked against the processor's own layout; elsewhere both sides use the portable
    // encoder.
    const detail::TX87Bytes native = detail::ExtendedToX87(v);
    const detail::TX87Bytes portable = detail::ExtendedToX87Portable(v);
    EXPECT_EQ(Hex(portable.data(), 10), Hex(native.data(), 10)) << static_cast<double>(v);
    // The native bytes are decoded with the portable decoder. signbit catches -0.0, which compares
    // equal to 0.0.
    const Extended back = detail::X87ToExtendedPortable(native);
    EXPECT_EQ(back, v);
    EXPECT_EQ(std::signbit(back), std::signbit(v));
  }
  // A NaN never compares equal, so only that the round trip stays NaN is checked.
  const detail::TX87Bytes nan =
      detail::ExtendedToX87Portable(std::numeric_limits<Extended>::quiet_NaN());
  EXPECT_TRUE(std::isnan(detail::X87ToExtendedPortable(nan)));
}

// Stored bytes the processor refuses as operands read as NaN on every path;
// a pseudo-denormal (exponent 0 with the integer bit set) is a value, the same
// on both paths.
TEST(X87Form, UnsupportedEncodingsReadAsNaN) {
  // Each entry has a non-zero exponent field and a clear top bit in byte 7, the integer bit, which
  // is the pair IsUnsupportedX87 tests.
  const detail::TX87Bytes unsupported[] = {
      {0x02, 0x02, 0, 0, 0, 0, 0, 0x00, 0xC0, 0xFF},  // unnormal
      {0, 0, 0, 0, 0, 0, 0, 0x00, 0xFF, 0x7F},        // pseudo-infinity
      {1, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0xFF},        // pseudo-NaN
  };
  for (const detail::TX87Bytes& b : unsupported) {
    EXPECT_TRUE(detail::IsUnsupportedX87(b));
    EXPECT_TRUE(std::isnan(detail::X87ToExtended(b)));
    EXPECT_TRUE(std::isnan(detail::X87ToExtendedPortable(b)));
    // The raw bytes also go through the stream path; failed stays false because all 10 bytes are
    // present.
    TStringStream s{std::string(b.begin(), b.end())};
    bool failed = true;
    EXPECT_TRUE(std::isnan(ReadExtendedFromStream(s, failed)));
    EXPECT_FALSE(failed);
  }
  // The exponent field is 0 with only the integer bit set. The decoder treats field 0 as exponent
  // 1, giving 2^63 × 2^(1 − 16383 − 63) = 2^-16382.
  const detail::TX87Bytes pseudoDenormal = {0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0};
  EXPECT_FALSE(detail::IsUnsupportedX87(pseudoDenormal));
  EXPECT_EQ(detail::X87ToExtended(pseudoDenormal), detail::X87ToExtendedPortable(pseudoDenormal));
  EXPECT_EQ(detail::X87ToExtendedPortable(pseudoDenormal), std::numeric_limits<Extended>::min());
}

TEST(BinaryNumbers, LittleEndianIntegersAndDoubles) {
  TStringStream s;
  // -2 is stored as FE FF FF FF, and 0x01020304 with its low byte 04 first.
  WriteLongintToStream(s, -2);
  WriteLongintToStream(s, 0x01020304);
  EXPECT_EQ(HexOf(s.DataString()), "FE FF FF FF 04 03 02 01");
  // The double is appended as raw bytes rather than through a writer, so its decoding is checked
  // on its own.
  s.WriteString(std::string("\0\0\0\0\0\0\xF8\x3F", 8));  // 1.5
  s.SetPosition(0);
  bool failed = true;
  EXPECT_EQ(ReadLongintFromStream(s, failed), -2);
  EXPECT_FALSE(failed);
  EXPECT_EQ(ReadLongintFromStream(s, failed), 0x01020304);
  EXPECT_EQ(ReadDoubleFromStream(s, failed), 1.5);
  EXPECT_FALSE(failed);
}

TEST(BinaryNumbers, ShortStreamSetsFailedFlagWithoutRaising) {
  // Each stream holds one byte fewer than its read needs (3, 7 and 9 bytes), so every read sets
  // failed and returns 0.
  TStringStream s{std::string("\x01\x02\x03")};
  bool failed = false;
  EXPECT_EQ(ReadLongintFromStream(s, failed), 0);
  EXPECT_TRUE(failed);
  TStringStream d{std::string(7, '\x01')};
  EXPECT_EQ(ReadDoubleFromStream(d, failed), 0.0);
  EXPECT_TRUE(failed);
  TStringStream e{std::string(9, '\x01')};
  EXPECT_EQ(ReadExtendedFromStream(e, failed), 0.0L);
  EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace qiv
