// qiv/dstruct/ascii85_kernels.h
//
// The interchangeable inner loops of the ASCII85 encoder: whole 4-byte groups
// to digits, portable and with AVX2 (eight groups at a time). Internal to the
// unit; tests call both to prove they agree.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qiv/dstruct/cpu_dispatch.h"
#include "qiv/platform/streams.h"

namespace qiv::detail {

// Writes the five digits of one group (most significant first), or 'z' for
// four zero bytes; returns the end of what was written.
inline uint8_t* EncodeASCII85Group(const uint8_t* in, uint8_t* out) {
  const uint32_t v = static_cast<uint32_t>(in[0]) << 24 | static_cast<uint32_t>(in[1]) << 16 |
                     static_cast<uint32_t>(in[2]) << 8 | in[3];
  if (v == 0) {
    *out = 'z';
    return out + 1;
  }
  // Split at 85^2 so that the two halves' divisions run side by side instead
  // of as one chain of four.
  const uint32_t hi = v / 7225;  // the top three digits
  const uint32_t lo = v - hi * 7225;
  const uint32_t top = hi / 85;
  out[0] = static_cast<uint8_t>(top / 85 + '!');
  out[1] = static_cast<uint8_t>(top % 85 + '!');
  out[2] = static_cast<uint8_t>(hi % 85 + '!');
  out[3] = static_cast<uint8_t>(lo / 85 + '!');
  out[4] = static_cast<uint8_t>(lo % 85 + '!');
  return out + 5;
}

// Encodes `groups` whole groups of `in` into out (room for 5 bytes a group);
// returns the end of the text written.
uint8_t* EncodeASCII85GroupsPortable(const uint8_t* in, size_t groups, uint8_t* out);
// The same eight groups at a time; requires HaveAvx2().
uint8_t* EncodeASCII85GroupsAvx2(const uint8_t* in, size_t groups, uint8_t* out);

// Encodes whole groups with the fastest kernel this processor runs.
inline uint8_t* EncodeASCII85Groups(const uint8_t* in, size_t groups, uint8_t* out) {
  return HaveAvx2() && !PortableKernelsForced() ? EncodeASCII85GroupsAvx2(in, groups, out)
                                                : EncodeASCII85GroupsPortable(in, groups, out);
}

// Reads until count bytes arrived or the stream ends, so that a source that
// delivers short pieces (a pipe) does not cut a group in two.
size_t ReadASCII85Block(TStream& s, uint8_t* buf, size_t count);

}  // namespace qiv::detail
