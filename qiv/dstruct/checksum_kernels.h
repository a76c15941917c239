// qiv/dstruct/checksum_kernels.h
//
// The interchangeable inner loops behind the checksum routines: a portable
// version of each and, on x86-64, versions that use the processor's carry-less
// multiply and SHA instructions. The public routines pick the fastest one the
// processor supports; tests call each directly to prove they agree.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qiv::detail {

// Whether the processor has PCLMULQDQ with SSE4.1, and the SHA extensions
// with SSE4.1.
bool HaveCarrylessMultiply();
bool HaveShaInstructions();

// When set, the public routines use the portable loops even where faster ones
// exist (for tests and for measuring the difference).
void ForcePortableChecksums(bool force);
bool PortableChecksumsForced();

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
