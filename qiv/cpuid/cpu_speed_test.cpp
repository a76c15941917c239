#include "qiv/cpuid/cpu_speed.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <regex>

#include "qiv/cpuid/cpuid_leaf.h"
#include "qiv/cpuid/cpuinfo_test_util.h"

namespace qiv {
namespace {

// The rate the time-stamp counter runs at as far as the system tells, in MHz;
// 0 when it gives none. With a frequency driver, /proc/cpuinfo shows the
// current (scaled) clock, so the nominal rate comes from the driver's base
// frequency or the marketing name; without one (virtual machines), the kernel
// shows the counter's rate itself.
double ReferenceMHz(testutil::TCpuInfo& info) {
  if (!info.Flags.count("constant_tsc")) return 0;
  const std::string base =
      testutil::ReadFirstLine("/sys/devices/system/cpu/cpu0/cpufreq/base_frequency");
  if (!base.empty()) return std::atof(base.c_str()) / 1000.0;
  std::smatch m;
  const std::string& name = info.Fields["model name"];
  if (std::regex_search(name, m, std::regex(R"(@ *([0-9.]+) *GHz)")))
    return std::atof(m[1].str().c_str()) * 1000.0;
  if (!std::filesystem::exists("/sys/devices/system/cpu/cpu0/cpufreq") &&
      info.Fields.count("cpu MHz"))
    return std::atof(info.Fields["cpu MHz"].c_str());
  return 0;
}

TEST(CpuSpeed, CountIsTheSystemsProcessorCount) {
  const testutil::TCpuInfo info = testutil::ReadCpuInfo();
  if (!info.Present) GTEST_SKIP() << "no /proc/cpuinfo";
  EXPECT_EQ(CPU_Count(), info.ProcessorLines);
}

TEST(CpuSpeed, MatchesTheNominalClockAndRestoresThePriority) {
  if (!CPU_IDSupport()) GTEST_SKIP() << "no time-stamp counter";
  int policyBefore = 0;
  sched_param paramBefore{};
  pthread_getschedparam(pthread_self(), &policyBefore, &paramBefore);
  const int niceBefore = getpriority(PRIO_PROCESS, 0);

  // The median of three measurements, so that the thread being put aside
  // between a clock and a counter reading (on a busy machine without the
  // privilege to raise its priority) does not decide the result.
  float runs[3] = {CPU_Speed(100), CPU_Speed(100), CPU_Speed(100)};
  std::sort(std::begin(runs), std::end(runs));
  const float mhz = runs[1];
  EXPECT_GT(mhz, 0.0f);
  EXPECT_GT(CPU_Speed(0), 0.0f);  // a delay of 0 counts as 1 ms

  int policyAfter = 0;
  sched_param paramAfter{};
  pthread_getschedparam(pthread_self(), &policyAfter, &paramAfter);
  EXPECT_EQ(policyAfter, policyBefore);
  EXPECT_EQ(paramAfter.sched_priority, paramBefore.sched_priority);
  EXPECT_EQ(getpriority(PRIO_PROCESS, 0), niceBefore);

  testutil::TCpuInfo info = testutil::ReadCpuInfo();
  const double reference = ReferenceMHz(info);
  if (reference > 0) {
    EXPECT_NEAR(mhz, reference, reference * 0.03) << "reference " << reference << " MHz";
  } else {
    std::cout << "no reference frequency; measured " << mhz << " MHz\n";
  }
}

}  // namespace
}  // namespace qiv
