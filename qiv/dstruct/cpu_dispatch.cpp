// Processor feature checks and the switch that keeps the unit's routines on
// their portable loops.
#include "qiv/dstruct/cpu_dispatch.h"

#include <atomic>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace qiv::detail {
namespace {

struct CpuFeatures {
  bool Clmul = false;
  bool Sha = false;
  bool Avx2 = false;
};

CpuFeatures DetectFeatures() {
  CpuFeatures f;
#if defined(__x86_64__) || defined(__i386__)
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d)) return f;
  const bool ssse3 = c & (1u << 9);
  const bool sse41 = c & (1u << 19);
  const bool pclmul = c & (1u << 1);
  f.Clmul = pclmul && sse41;
  // AVX2 also needs the operating system to save the YMM registers.
  const bool osxsave = c & (1u << 27);
  const bool avx = c & (1u << 28);
  bool ymmSaved = false;
  if (osxsave && avx) {
    uint32_t lo = 0, hi = 0;
    __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    (void)hi;
    ymmSaved = (lo & 6u) == 6u;
  }
  if (__get_cpuid_count(7, 0, &a, &b, &c, &d)) {
    f.Sha = (b & (1u << 29)) && ssse3 && sse41;
    f.Avx2 = (b & (1u << 5)) && ymmSaved;
  }
#endif
  return f;
}

const CpuFeatures& Features() {
  static const CpuFeatures features = DetectFeatures();
  return features;
}

std::atomic<bool> forcePortable{false};

}  // namespace

bool HaveCarrylessMultiply() {
  return Features().Clmul;
}
bool HaveShaInstructions() {
  return Features().Sha;
}
bool HaveAvx2() {
  return Features().Avx2;
}

void ForcePortableKernels(bool force) {
  forcePortable.store(force, std::memory_order_relaxed);
}
bool PortableKernelsForced() {
  return forcePortable.load(std::memory_order_relaxed);
}

}  // namespace qiv::detail
