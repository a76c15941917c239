// Processor count, monotonic clock and priority raising over POSIX and Linux.
#include "qiv/platform/cpu_services.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <initializer_list>

namespace qiv {
namespace {

// Linux keeps the nice value per thread; PRIO_PROCESS with the thread id
// addresses just the calling thread, so other threads keep theirs.
id_t CurrentThreadId() {
#ifdef SYS_gettid
  return static_cast<id_t>(syscall(SYS_gettid));
#else
  return 0;
#endif
}

}  // namespace

int32_t ProcessorCount() {
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n < 1 ? 1 : static_cast<int32_t>(n);
}

int64_t MonotonicNanoseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

TRaisedPriority::TRaisedPriority() {
  sched_param old{};
  if (pthread_getschedparam(pthread_self(), &FOldPolicy, &old) == 0) {
    FOldSchedPriority = old.sched_priority;
    sched_param raised{};
    raised.sched_priority = sched_get_priority_max(SCHED_FIFO);
    FRealTime = pthread_setschedparam(pthread_self(), SCHED_FIFO, &raised) == 0;
  }
  if (FRealTime) return;
  // Without real-time privilege, take the lowest nice value the limits allow
  // (RLIMIT_NICE counts 20 - nice); an unprivileged process gets none lower.
  const id_t tid = CurrentThreadId();
  errno = 0;
  const int oldNice = getpriority(PRIO_PROCESS, tid);
  if (errno != 0) return;
  int lowest = -20;
  rlimit lim{};
  if (getrlimit(RLIMIT_NICE, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY && lim.rlim_cur <= 40 &&
      20 - static_cast<int>(lim.rlim_cur) > lowest)
    lowest = 20 - static_cast<int>(lim.rlim_cur);
  // Privileged processes may go below the limit; try -20 first, then the limit.
  for (const int nice : {-20, lowest}) {
    if (nice >= oldNice) continue;
    if (setpriority(PRIO_PROCESS, tid, nice) == 0) {
      FNiceChanged = true;
      FOldNice = oldNice;
      return;
    }
  }
}

TRaisedPriority::~TRaisedPriority() {
  if (FRealTime) {
    sched_param old{};
    old.sched_priority = FOldSchedPriority;
    pthread_setschedparam(pthread_self(), FOldPolicy, &old);
  }
  if (FNiceChanged) setpriority(PRIO_PROCESS, CurrentThreadId(), FOldNice);
}

}  // namespace qiv
