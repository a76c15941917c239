// qiv/dstruct/cpu_dispatch.h
//
// The processor features that the unit's fast inner loops (checksums, ASCII85)
// depend on, checked once at run time, and the switch that keeps every
// routine on its portable loop: tests use it to prove that all paths agree.
#pragma once

namespace qiv::detail {

// PCLMULQDQ with SSE4.1; the SHA extensions with SSSE3 and SSE4.1; AVX2.
bool HaveCarrylessMultiply();
bool HaveShaInstructions();
bool HaveAvx2();

// When set, the public routines use the portable loops even where faster ones
// exist (for tests and for measuring the difference).
void ForcePortableKernels(bool force);
bool PortableKernelsForced();

}  // namespace qiv::detail
