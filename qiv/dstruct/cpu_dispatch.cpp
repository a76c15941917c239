// Processor feature checks and the switch that keeps the unit's routines on
// their portable loops.
#include "qiv/dstruct/cpu_dispatch.h"

#include <atomic>

#include "qiv/cpuid/cpu_features.h"

namespace qiv::detail {
namespace {

// The checks run once: CPUID is slow next to the short buffers the kernels
// are often called for.
const TCPUExtensions& Features() {
  static const TCPUExtensions features = DetectCPUExtensions();
  return features;
}

std::atomic<bool> forcePortable{false};

}  // namespace

bool HaveCarrylessMultiply() {
  return Features().CarrylessMultiply;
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
