// qiv/streams/stream_binary.h
//
// Fixed-size binary numbers in byte streams, always little-endian: 32-bit
// integers (4 bytes), IEEE doubles (8 bytes) and 80-bit extended reals in the
// 10-byte x87 form (64-bit mantissa with explicit integer bit, then 15-bit
// exponent and sign), on every platform.
#pragma once

#include <array>
#include <cstdint>

#include "qiv/platform/streams.h"
#include "qiv/platform/types.h"

namespace qiv {

// Write 4 / 10 bytes; a stream that cannot take them raises EWriteError.
void WriteLongintToStream(TStream& stream, int32_t value);
// Writes the value in the 10-byte x87 extended layout.
void WriteExtendedToStream(TStream& stream, Extended value);

// Read 4 / 8 / 10 bytes. When the stream cannot supply them (or its read
// fails) failed is set and the result is 0; nothing is raised.
int32_t ReadLongintFromStream(TStream& stream, bool& failed);
double ReadDoubleFromStream(TStream& stream, bool& failed);
Extended ReadExtendedFromStream(TStream& stream, bool& failed);

namespace detail {

using TX87Bytes = std::array<uint8_t, 10>;

// The x87 form of a value, and the value of an x87 form, computed from the
// value's parts so that they work whatever long double is on the platform.
// Values beyond the target's range become infinities; precision beyond it is
// rounded to nearest.
// Encodings with a non-zero exponent but a clear integer bit (unnormals,
// pseudo-infinities, pseudo-NaNs) are refused by the processor as invalid
// operands; both conversions read them as a quiet NaN, so that the same bytes
// give the same value everywhere.
TX87Bytes ExtendedToX87Portable(Extended value);
Extended X87ToExtendedPortable(const TX87Bytes& bytes);

// The same, using the native layout where long double is the x87 type.
TX87Bytes ExtendedToX87(Extended value);
Extended X87ToExtended(const TX87Bytes& bytes);
// True for the encodings the processor refuses (see above).
bool IsUnsupportedX87(const TX87Bytes& bytes);

}  // namespace detail

}  // namespace qiv
