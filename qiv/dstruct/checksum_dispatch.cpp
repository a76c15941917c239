// Processor feature checks and the switch that keeps the checksum routines on
// their portable loops.
#include <atomic>

#include "qiv/dstruct/checksum_kernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace qiv::detail {
namespace {

// Both flags stay false unless detection reports the instructions.
struct CpuFeatures {
  bool Clmul = false;
  bool Sha = false;
};

CpuFeatures DetectFeatures() {
  CpuFeatures f;
#if defined(__x86_64__) || defined(__i386__)
  unsigned a = 0, b = 0, c = 0, d = 0;
  // If leaf 1 cannot be queried, or the target is not x86, both flags stay false.
  if (!__get_cpuid(1, &a, &b, &c, &d)) return f;
  const bool ssse3 = c & (1u << 9);
  const bool sse41 = c & (1u << 19);
  const bool pclmul = c & (1u << 1);
  // Carry-less multiply is reported only together with SSE4.1, and SHA only together with SSSE3
  // and SSE4.1.
  f.Clmul = pclmul && sse41;
  if (__get_cpuid_count(7, 0, &a, &b, &c, &d)) f.Sha = (b & (1u << 29)) && ssse3 && sse41;
#endif
  return f;
}

const CpuFeatures& Features() {
  // A function-local static runs detection once, on first use, and its initialization is
  // thread-safe.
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

void ForcePortableChecksums(bool force) {
  // Relaxed ordering makes only the flag's own value visible; it orders no other memory.
  forcePortable.store(force, std::memory_order_relaxed);
}
bool PortableChecksumsForced() {
  return forcePortable.load(std::memory_order_relaxed);
}

}  // namespace qiv::detail
