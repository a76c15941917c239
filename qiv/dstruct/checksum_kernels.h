// qiv/dstruct/checksum_kernels.h
//
// The interchangeable inner loops behind the checksum routines: a portable
// version of each and, on x86-64, versions that use the processor's carry-less
// multiply and SHA instructions. The public routines pick the fastest one the
// processor supports; tests call each directly to prove they agree.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qiv/dstruct/cpu_dispatch.h"

namespace qiv::detail {

// Raw CRC-32 register update over len bytes (no initial value, no final
// inversion), like chaining the one-byte step.
uint32_t CRC32UpdatePortable(uint32_t crc, const uint8_t* data, size_t len);
// Requires HaveCarrylessMultiply().
uint32_t CRC32UpdateClmul(uint32_t crc, const uint8_t* data, size_t len);

// Raw CRC-16 register update, byte at a time (the reference) and sliced.
uint16_t CRC16UpdateBytewise(uint16_t crc, const uint8_t* data, size_t len);
uint16_t CRC16UpdateSliced(uint16_t crc, const uint8_t* data, size_t len);

// SHA-1 compression of `blocks` consecutive 64-byte blocks into state.
void SHA1CompressPortable(uint32_t state[5], const uint8_t* data, size_t blocks);
// Requires HaveShaInstructions().
void SHA1CompressShaNi(uint32_t state[5], const uint8_t* data, size_t blocks);

}  // namespace qiv::detail
