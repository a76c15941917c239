// qiv/cpuid/cpuid_leaf.h
//
// Whether the processor has the identification instruction CPUID, and the one
// routine that executes it. Every other routine of the library that needs a
// processor feature bit reads it through here.
#pragma once

#include <cstdint>
#include <string>

#include "qiv/qivbase/errors.h"

namespace qiv {

// The registers as CPUID leaves them.
struct TCPUIDResult {
  // The four result registers.
  uint32_t EAX = 0;
  uint32_t EBX = 0;
  uint32_t ECX = 0;
  uint32_t EDX = 0;
};

// True when the ID bit (bit 21) of the flags register can be toggled, that is
// when CPUID is available. False on processors other than x86.
bool CPU_IDSupport();

namespace detail {

// Executes CPUID with EAX = leaf and ECX = subleaf repeatCount times, storing
// the registers in result each time (a count of 0 leaves result unchanged).
// Raises EQIVCpuIdError "Cannot acquire CPU information (CPUID not supported)"
// without CPUID, and "CPUID: execution level not supported" when the leaf is
// above the highest leaf of its range (standard leaves below 0x80000000,
// extended leaves from there on).
void ExecuteCPUIDLeaf(uint32_t leaf, int32_t repeatCount, TCPUIDResult& result,
                      uint32_t subleaf = 0);

// The highest standard leaf (EAX of leaf 0) and the highest extended leaf
// (EAX of leaf 0x80000000; 0 when the processor has no extended leaves).
// Both raise as ExecuteCPUIDLeaf does without CPUID.
uint32_t HighestStandardLeaf();
uint32_t HighestExtendedLeaf();

// The four bytes of a register, least significant first, one character each.
std::string RegisterBytes(uint32_t reg);

// Raises the error for processors without CPUID.
[[noreturn]] void RaiseNoCPUID();

}  // namespace detail
}  // namespace qiv
