// qiv/cpuid/cpu_speed.h
//
// What the processor routines learn with the operating system's help: the
// number of processors and the clock rate of the time-stamp counter.
#pragma once

#include <cstdint>

#include "qiv/qivbase/errors.h"

namespace qiv {

// The number of processors the operating system has online (at least 1).
int32_t CPU_Count();

// The time-stamp counter's rate in MHz, measured over about delayMs
// milliseconds of the monotonic clock (a delay of 0 counts as 1). The thread
// runs at the highest priority it may take during the measurement, which it
// keeps busy. Raises EQIVCpuIdError on processors without the counter.
float CPU_Speed(uint32_t delayMs);

}  // namespace qiv
