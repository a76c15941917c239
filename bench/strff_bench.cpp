// strff in fixed and scientific notation against snprintf with the same field
// widths, on the same 80-bit values. Prints the cost ratio strff / snprintf.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_reporter.h"
#include "qiv/stringl/number_format.h"

namespace {

// The 1024 values are a power of two, which the index mask in Run depends on.
const std::vector<qiv::Extended>& Values() {
  static const std::vector<qiv::Extended> values = [] {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> exponent(-3, 6);
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::vector<qiv::Extended> v(1024);
    for (size_t i = 0; i < v.size(); ++i) {
      // The magnitude is a mantissa in [1, 10) times 10 to a whole exponent from -3 to 5, so
      // values run from 0.001 up to just below 10^6.
      const double x = mantissa(rng) * std::pow(10.0, std::floor(exponent(rng)));
      // Every third value, starting with the first, is negative, so the sign is exercised.
      v[i] = (i % 3 == 0) ? -x : x;
    }
    return v;
  }();
  return values;
}

template <typename Format>
void Run(benchmark::State& state, Format format) {
  const auto& values = Values();
  size_t i = 0;
  for (auto _ : state) {
    format(values[i]);
    // Masking with size - 1 wraps the index from 1023 back to 0 without a division.
    i = (i + 1) & (values.size() - 1);
  }
}

// A field of 12 characters with 4 decimals.
void BM_StrffFixed(benchmark::State& state) {
  // Width 12 and 4 decimals, the same field as "%12.4Lf".
  Run(state, [](qiv::Extended v) { benchmark::DoNotOptimize(qiv::strff(v, 12, 4)); });
}
void BM_SnprintfFixed(benchmark::State& state) {
  char buf[64];
  Run(state, [&](qiv::Extended v) {
    benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%12.4Lf", v));
    benchmark::DoNotOptimize(buf);
  });
}

// A field of 12 characters: sign, 6 significant digits, two exponent digits.
void BM_StrffScientific(benchmark::State& state) {
  Run(state,
      [](qiv::Extended v) { benchmark::DoNotOptimize(qiv::strff(v, 12, qiv::kStrffScientific)); });
}
void BM_SnprintfScientific(benchmark::State& state) {
  char buf[64];
  Run(state, [&](qiv::Extended v) {
    // "%12.5LE" prints one digit before the point and five after it, matching the strff scientific
    // field.
    benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%12.5LE", v));
    benchmark::DoNotOptimize(buf);
  });
}

BENCHMARK(BM_StrffFixed);
BENCHMARK(BM_SnprintfFixed);
BENCHMARK(BM_StrffScientific);
BENCHMARK(BM_SnprintfScientific);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  qiv::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const char* mode : {"Fixed", "Scientific"}) {
    const double ratio =
        reporter.Ratio(std::string("BM_Strff") + mode, std::string("BM_Snprintf") + mode);
    // Below 1 means strff is faster; the ratio is printed only when both benchmarks of a mode ran.
    if (ratio > 0) std::cout << "strff / snprintf, " << mode << ": " << ratio << " (goal <= 1)\n";
  }
  return 0;
}
