// qiv/cpuid/cpu_names.h
//
// The processor's names: vendor text, marketing name, brand index and the
// serial-number string. Register bytes become characters one to one.
#pragma once

#include <cstdint>
#include <string>

#include "qiv/platform/types.h"
#include "qiv/qivbase/errors.h"

namespace qiv {

// The 12-character vendor text of leaf 0 (GenuineIntel, AuthenticAMD, ...), or
// "Unknown" when it is shorter (a NUL byte ends it). Raises EQIVCpuIdError
// without CPUID.
String CPU_VendorString();

// The marketing name of leaves 0x80000002..0x80000004, trimmed of leading and
// trailing characters up to code 32; "unknown" when a control character
// remains inside. Raises EQIVCpuIdError without CPUID or without those leaves.
String CPU_MarketName();

// The brand index: the low byte of EBX of leaf 1 (0..255). Raises
// EQIVCpuIdError without CPUID.
int32_t CPU_BrandID();

// 24 upper-case hexadecimal digits: EAX, EDX and ECX of leaf 1. Raises
// EQIVCpuIdError without CPUID.
String CPU_SerialNumber();

namespace detail {

// The vendor text of the 12 bytes of EBX, EDX and ECX; "Unknown" when a NUL
// byte comes before the twelfth.
String VendorFromBytes(const std::string& bytes);

// The marketing name of the 48 register bytes, by the trimming rule above.
String MarketNameFromBytes(const std::string& bytes);

}  // namespace detail
}  // namespace qiv
