// qiv/cpuid/cpu_features.h
//
// The processor's feature flags with a readable name for each, the test for
// the old floating-point division fault, and the instruction-set extensions
// that the library's own fast loops use.
#pragma once

#include <cstdint>
#include <string_view>

#include "qiv/platform/types.h"
#include "qiv/qivbase/errors.h"

namespace qiv {

// Value n names bit n of CPU_FeatureSet(); a feature is present when its bit
// is set: CPU_FeatureSet() & (1u << Ord(TCPUFeatures::cpuft_mmx)).
enum class TCPUFeatures : uint8_t {
  cpuft_fpu,
  cpuft_vme,
  cpuft_de,
  cpuft_pse,
  cpuft_tsc,
  cpuft_msr,
  cpuft_pae,
  cpuft_mce,
  cpuft_cx8,
  cpuft_apic,
  cpuft_sepamd,
  cpuft_sep,
  cpuft_mtrr,
  cpuft_pge,
  cpuft_mca,
  cpuft_cmov,
  cpuft_pat,
  cpuft_pse36,
  cpuft_serial,
  cpuft_clflush,
  cpuft_reserved1,
  cpuft_dts,
  cpuft_acpi,
  cpuft_mmx,
  cpuft_xsr,
  cpuft_simd,
  cpuft_simd2,
  cpuft_ss,
  cpuft_reserved2,
  cpuft_tm,
  cpuft_ia64,
  cpuft_3dnow
};

// A readable description of each feature flag.
inline constexpr TEnumArray<std::u16string_view, TCPUFeatures, TCPUFeatures::cpuft_3dnow>
    CPUFeatureNames{{u"Floating Point Unit",
                     u"V86 Mode Extensions",
                     u"Debug Extensions - I/O breakpoints supported",
                     u"Page Size Extensions (4 MB pages supported)",
                     u"Time Stamp Counter and RDTSC instruction are available",
                     u"Model Specific Registers",
                     u"Physical Address Extensions (36-bit address, 2MB pages)",
                     u"Machine Check Exception supported",
                     u"Compare Exchange Eight Byte instruction available",
                     u"Local APIC present (multiprocessor operation support)",
                     u"Fast system calls (AMD only)",
                     u"Fast system calls",
                     u"Memory Type Range Registers",
                     u"Page Global Enable",
                     u"Machine Check Architecture",
                     u"Conditional MOVe instructions",
                     u"Page Attribute Table",
                     u"36 bit Page Size Extensions",
                     u"Processor Serial Number",
                     u"Cache Flush",
                     u"reserved",
                     u"Debug Trace Store",
                     u"ACPI support",
                     u"MultiMedia Extensions",
                     u"FXSAVE and FXRSTOR instructions",
                     u"SSE instructions",
                     u"SSE2 (WNI) instructions",
                     u"self snoop",
                     u"reserved",
                     u"Automatic clock control",
                     u"IA64 instructions",
                     u"3DNow! instructions available"}};

// EDX of leaf 1. Raises EQIVCpuIdError without CPUID.
uint32_t CPU_FeatureSet();

// EDX of leaf 0x80000001. Raises EQIVCpuIdError without CPUID or when the
// processor has no such leaf ("CPUID: execution level not supported").
uint32_t CPU_ExtendedFeatureSet();

// True when the floating-point unit gets 4195835 / 3145727 * 3145727 - 4195835
// wrong (the division fault of early Pentium processors). Needs no CPUID.
bool CPU_FDIVBugPresent();

namespace detail {

// The extensions behind the library's fast loops, each with what it needs
// besides: carry-less multiply with SSE4.1; the SHA instructions with SSSE3
// and SSE4.1; AVX2 with the operating system saving the YMM registers. All
// false without CPUID or on other processors. Never raises.
struct TCPUExtensions {
  bool CarrylessMultiply = false;
  bool Sha = false;
  bool Avx2 = false;
};
TCPUExtensions DetectCPUExtensions();

}  // namespace detail
}  // namespace qiv
