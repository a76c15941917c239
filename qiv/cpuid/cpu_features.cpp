// Feature flags, the division-fault test and the extension checks.
#include "qiv/cpuid/cpu_features.h"

#include "qiv/cpuid/cpuid_leaf.h"

namespace qiv {

uint32_t CPU_FeatureSet() {
  TCPUIDResult r;
  detail::ExecuteCPUIDLeaf(1, 1, r);
  return r.EDX;
}

uint32_t CPU_ExtendedFeatureSet() {
  TCPUIDResult r;
  detail::ExecuteCPUIDLeaf(0x80000001u, 1, r);
  return r.EDX;
}

bool CPU_FDIVBugPresent() {
  // volatile keeps the compiler from folding the expression at build time: the
  // point is to let this processor's floating-point unit compute it. The x87
  // format is the one the fault lived in.
  volatile long double x = 4195835.0L;
  volatile long double y = 3145727.0L;
  const long double r = x / y * y - x;
  return r != 0.0L;
}

namespace detail {

TCPUExtensions DetectCPUExtensions() {
  TCPUExtensions e;
  if (!CPU_IDSupport() || HighestStandardLeaf() < 1) return e;
  TCPUIDResult leaf1;
  ExecuteCPUIDLeaf(1, 1, leaf1);
  const auto bit = [](uint32_t reg, int n) { return (reg & (1u << n)) != 0; };
  const bool ssse3 = bit(leaf1.ECX, 9);
  const bool sse41 = bit(leaf1.ECX, 19);
  e.CarrylessMultiply = bit(leaf1.ECX, 1) && sse41;
  // AVX2 also needs the operating system to save the YMM registers on a
  // context switch (XCR0 bits 1 and 2), which XGETBV tells once OSXSAVE is set.
  bool ymmSaved = false;
#if defined(__x86_64__) || defined(__i386__)
  if (bit(leaf1.ECX, 27) && bit(leaf1.ECX, 28)) {
    uint32_t lo = 0, hi = 0;
    __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    ymmSaved = (lo & 6u) == 6u;
  }
#endif
  if (HighestStandardLeaf() >= 7) {
    TCPUIDResult leaf7;
    ExecuteCPUIDLeaf(7, 1, leaf7, 0);
    e.Sha = bit(leaf7.EBX, 29) && ssse3 && sse41;
    e.Avx2 = bit(leaf7.EBX, 5) && ymmSaved;
  }
  return e;
}

}  // namespace detail
}  // namespace qiv
