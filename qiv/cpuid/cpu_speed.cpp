// Processor count and clock-rate measurement.
#include "qiv/cpuid/cpu_speed.h"

#include "qiv/cpuid/cpuid_leaf.h"
#include "qiv/platform/cpu_services.h"

#if defined(__x86_64__) || defined(__i386__)
#define QIV_HAVE_TSC 1
#include <x86intrin.h>
#endif

namespace qiv {

int32_t CPU_Count() {
  return ProcessorCount();
}

float CPU_Speed(uint32_t delayMs) {
#ifdef QIV_HAVE_TSC
  const int64_t delayNs = static_cast<int64_t>(delayMs == 0 ? 1 : delayMs) * 1000000;
  uint64_t cycles = 0;
  int64_t elapsedNs = 0;
  {
    TRaisedPriority priority;
    // The counter readings sit right next to the clock readings, so the
    // cycles and the nanoseconds cover the same interval; the rate is the
    // ratio of the two, not the cycles over the nominal delay.
    const int64_t t0 = MonotonicNanoseconds();
    const uint64_t c1 = __rdtsc();
    int64_t t1 = t0;
    while (t1 - t0 < delayNs) t1 = MonotonicNanoseconds();
    const uint64_t c2 = __rdtsc();
    cycles = c2 - c1;
    elapsedNs = t1 - t0;
  }
  return static_cast<float>(static_cast<double>(cycles) * 1000.0 / static_cast<double>(elapsedNs));
#else
  (void)delayMs;
  detail::RaiseNoCPUID();
#endif
}

}  // namespace qiv
