// The console reporter every benchmark program here uses: it prints the usual
// table and keeps each benchmark's CPU time per iteration (in the benchmark's
// own unit) so that the program can print its ratios against the peer. CPU
// time, because the machine may be shared with other work.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace qiv::bench {

class TimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const std::string name = r.benchmark_name();
      FTimes[name.substr(0, name.find("/iterations:"))] = r.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The time of the named benchmark (with its arguments, as "BM_X/1", but
  // without an "/iterations:" suffix), 0 when it did not run.
  double Time(const std::string& name) const {
    const auto it = FTimes.find(name);
    return it == FTimes.end() ? 0.0 : it->second;
  }
  // Time(a) / Time(b), or -1 when either did not run.
  double Ratio(const std::string& a, const std::string& b) const {
    const double ta = Time(a), tb = Time(b);
    return (ta > 0 && tb > 0) ? ta / tb : -1.0;
  }

 private:
  std::map<std::string, double> FTimes;
};

}  // namespace qiv::bench
