// qiv/qivbase/hooks.h
//
// The suite's global progress and abort hooks. The library only initialises
// them; the suite's computations read, set and call them from their own
// thread (no locking).
#pragma once

#include <cstdint>

#include "qiv/qivbase/types.h"

namespace qiv {

// Called by long computations with their progress count; empty when unset.
extern FeedBackProcType MathFeedBackProc;
// Set to true to ask a long computation to stop.
extern bool AbortMathProc;
// Progress counts; ProcStat is set to 0 at package start-up.
extern double ProcStat;
extern double LastProcStat;

}  // namespace qiv
