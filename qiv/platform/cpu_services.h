// qiv/platform/cpu_services.h
//
// What the processor routines need of the operating system: the number of
// processors, a monotonic clock with sub-microsecond resolution, and a short
// raise of the calling thread's scheduling priority for timing loops.
#pragma once

#include <cstdint>

namespace qiv {

// The number of processors the operating system has online (at least 1).
int32_t ProcessorCount();

// Nanoseconds of a monotonic clock (unaffected by changes of the wall clock).
int64_t MonotonicNanoseconds();

// Raises the calling thread to the highest real-time priority while it lives,
// or, where that is refused, to the highest nice value the process may take;
// without either privilege it changes nothing. The destructor restores what
// was changed. Never raises.
class TRaisedPriority {
 public:
  TRaisedPriority();
  ~TRaisedPriority();
  TRaisedPriority(const TRaisedPriority&) = delete;
  TRaisedPriority& operator=(const TRaisedPriority&) = delete;

  // True when the thread runs at a raised priority.
  bool Raised() const { return FRealTime || FNiceChanged; }

 private:
  bool FRealTime = false;
  int FOldPolicy = 0;
  int FOldSchedPriority = 0;
  bool FNiceChanged = false;
  int FOldNice = 0;
};

}  // namespace qiv
