// The string table against a std::vector<std::string> with std::sort and
// std::lower_bound: filling 1,000,000 cells, sorting 1,000,000 rows of
// 12-character keys and searching a sorted column. Prints the time ratios and
// the memory each side allocates per cell.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_reporter.h"
#include "qiv/dstruct/string_array.h"

// Counting allocator: current and peak bytes handed out by operator new.
namespace {
std::atomic<int64_t> gCurrent{0};
std::atomic<int64_t> gPeak{0};

void* CountedAlloc(size_t n) {
  // Each block gets a 16-byte header in front of it. The requested size goes in p[0], and the
  // caller receives p + 2, which keeps malloc's 16-byte alignment. For example, new of 24 bytes
  // mallocs 40 and hands out the address 16 bytes in.
  auto* p = static_cast<int64_t*>(std::malloc(n + 16));
  if (!p) throw std::bad_alloc();
  p[0] = static_cast<int64_t>(n);
  // now is the live total including this block.
  const int64_t now = gCurrent += static_cast<int64_t>(n);
  int64_t peak = gPeak.load();
  // Raises gPeak only while now exceeds it. On a failed exchange, compare_exchange_weak reloads
  // peak, so the loop stops once either this value or a higher one from another thread is stored.
  while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
  }
  return p + 2;
}
void CountedFree(void* q) {
  if (!q) return;
  // Steps back to the header that CountedAlloc wrote. This is why every new and delete form below
  // must go through this pair.
  auto* p = static_cast<int64_t*>(q) - 2;
  gCurrent -= p[0];
  std::free(p);
}
}  // namespace

// Every allocation through the global operators is counted from here on, including std::string and
// std::vector buffers under the default allocator.
void* operator new(size_t n) {
  return CountedAlloc(n);
}
void* operator new[](size_t n) {
  return CountedAlloc(n);
}
void operator delete(void* p) noexcept {
  CountedFree(p);
}
void operator delete[](void* p) noexcept {
  CountedFree(p);
}
// The size argument is ignored because the header already holds it.
void operator delete(void* p, size_t) noexcept {
  CountedFree(p);
}
void operator delete[](void* p, size_t) noexcept {
  CountedFree(p);
}

namespace {

constexpr int32_t kCells = 1000000;
constexpr int32_t kCols = 10;  // columns 0..9
// 100,000 rows of 10 columns, the same 1,000,000 cells the vector side fills.
constexpr int32_t kRowsForFill = kCells / kCols;
constexpr int32_t kKeyLen = 12;

const std::vector<std::string>& Keys() {
  // Built once with the fixed seed 42, so every run and both sides see the same 1,000,000 keys of
  // 12 lowercase letters.
  static const std::vector<std::string> keys = [] {
    std::mt19937 rng(42);
    std::vector<std::string> k(kCells, std::string(kKeyLen, ' '));
    for (auto& s : k)
      for (char& c : s) c = static_cast<char>('a' + rng() % 26);
    return k;
  }();
  return keys;
}

// glibc adapts its trim and mmap thresholds to the sizes it sees freed, so a
// peer that frees one large buffer keeps it for the next repetition while the
// table's 32 KB pool blocks are returned and faulted in again. Both sides run
// under the same fixed settings instead: argument 0 returns freed memory at
// once (every repetition starts on fresh pages), 1 keeps it (warm heap).
void SetAllocator(const benchmark::State& state) {
  // Argument 0 sets both thresholds to 128 KB. Argument 1 sets 512 MB for trimming and 256 MB for
  // mmap.
  const bool warm = state.range(0) != 0;
  mallopt(M_TRIM_THRESHOLD, warm ? 512 << 20 : 128 << 10);
  mallopt(M_MMAP_THRESHOLD, warm ? 256 << 20 : 128 << 10);
}

void BM_Fill_StringArray(benchmark::State& state) {
  SetAllocator(state);
  const auto& keys = Keys();
  for (auto _ : state) {
    qiv::TStringArray t(nullptr);
    // Highest column index 9 gives the ten columns 0..9 the loop below writes.
    t.Resize(kCols - 1, kRowsForFill);
    int32_t i = 0;
    for (int32_t r = 1; r <= kRowsForFill; ++r)
      for (int32_t c = 0; c < kCols; ++c) t.SetString(c, r, keys[i++]);
    // Keeps the filled table from being dropped as unused.
    benchmark::DoNotOptimize(t.NumBuffers());
  }
}

void BM_Fill_VectorOfStrings(benchmark::State& state) {
  SetAllocator(state);
  const auto& keys = Keys();
  for (auto _ : state) {
    std::vector<std::string> v;
    // Reserving up front leaves only the string copies to be timed, with no vector regrowth.
    v.reserve(kCells);
    for (int32_t i = 0; i < kCells; ++i) v.push_back(keys[i]);
    benchmark::DoNotOptimize(v.data());
  }
}

qiv::TStringArray& SortTable() {
  // Built once and never freed; the sort and search benchmarks share it. Row r of column 1 holds
  // Keys()[r - 1].
  static qiv::TStringArray* t = [] {
    auto* a = new qiv::TStringArray(nullptr);
    a->Resize(1, kCells);
    for (int32_t r = 1; r <= kCells; ++r) a->SetString(1, r, Keys()[r - 1]);
    return a;
  }();
  return *t;
}

void BM_Sort_StringArray(benchmark::State& state) {
  qiv::TStringArray& t = SortTable();
  for (auto _ : state) {
    // UnSort runs untimed, so every timed Sort starts from the same row order. Iterations(3) fixes
    // the number of repetitions.
    state.PauseTiming();
    t.UnSort();
    state.ResumeTiming();
    t.Sort(1, 0, true);
  }
}

void BM_Sort_StdSort(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // The copy is made untimed; sorting it leaves Keys() in its original order.
    std::vector<std::string> v = Keys();
    state.ResumeTiming();
    std::sort(v.begin(), v.end());
    benchmark::DoNotOptimize(v.data());
  }
}

// A table of numbers as text (integers, decimals, exponents, negatives): the
// text sort and the numeric sort (keys made once per row) of the same column.
qiv::TStringArray& NumberTable() {
  static qiv::TStringArray* t = [] {
    auto* a = new qiv::TStringArray(nullptr);
    a->Resize(1, kCells);
    uint32_t x = 12345;
    for (int32_t r = 1; r <= kCells; ++r) {
      // The uint32_t arithmetic wraps modulo 2^32, and the fixed seed keeps the table the same on
      // every run.
      x = x * 1664525 + 1013904223;
      char buf[32];
      // The top two bits choose one of four text forms. For instance, case 1 with x % 10000 = 42
      // and x % 97 = 5 gives "-42.05".
      switch (x >> 30) {
        case 0:
          std::snprintf(buf, sizeof buf, "%u", x % 100000);
          break;
        case 1:
          std::snprintf(buf, sizeof buf, "-%u.%02u", x % 10000, x % 97);
          break;
        case 2:
          // The exponent runs from -20 to 19.
          std::snprintf(buf, sizeof buf, "%u.%ue%d", x % 10, x % 1000, int(x % 40) - 20);
          break;
        default:
          std::snprintf(buf, sizeof buf, "%.6f", double(x % 1000000) / 7.0);
          break;
      }
      a->SetString(1, r, buf);
    }
    return a;
  }();
  return *t;
}

void BM_Sort_NumbersAsText(benchmark::State& state) {
  qiv::TStringArray& t = NumberTable();
  for (auto _ : state) {
    state.PauseTiming();
    t.UnSort();
    state.ResumeTiming();
    t.Sort(1, 0, true);
  }
}

void BM_Sort_NumbersByValue(benchmark::State& state) {
  qiv::TStringArray& t = NumberTable();
  for (auto _ : state) {
    state.PauseTiming();
    t.UnSort();
    state.ResumeTiming();
    // Compares NumericSortKey's key for each cell rather than the raw text.
    t.SortByKey(1, 0, true, qiv::NumericSortKey);
  }
}

constexpr int kProbes = 10000;

void BM_Search_StringArray(benchmark::State& state) {
  qiv::TStringArray& t = SortTable();
  // Sorting happens once, in setup outside the timed loop, so the searches run on a sorted column
  // 1.
  t.UnSort();
  t.Sort(1, 0, true);
  std::vector<qiv::String> probes;
  for (int i = 0; i < kProbes; ++i) {
    // Every probe is a key stored in the table, so each search should find a row. i * 7919 stays
    // below 80 million, within int32_t.
    const std::string& k = Keys()[(i * 7919) % kCells];
    probes.emplace_back(k.begin(), k.end());
  }
  for (auto _ : state) {
    int32_t row = 0;
    int found = 0;
    // row receives the found row; found counts the successful searches.
    for (const auto& p : probes) found += t.FindCellInSortedColumn(p, true, 1, -1, -1, true, row);
    benchmark::DoNotOptimize(found);
  }
}

void BM_Search_LowerBound(benchmark::State& state) {
  std::vector<std::string> v = Keys();
  std::sort(v.begin(), v.end());
  std::vector<std::string> probes;
  for (int i = 0; i < kProbes; ++i) probes.push_back(Keys()[(i * 7919) % kCells]);
  for (auto _ : state) {
    int found = 0;
    for (const auto& p : probes) {
      auto it = std::lower_bound(v.begin(), v.end(), p);
      // lower_bound plus an equality test gives the same hit count as the table search.
      found += it != v.end() && *it == p;
    }
    benchmark::DoNotOptimize(found);
  }
}

// Arg(0) and Arg(1) yield the names ending in /0 and /1 that main looks up.
BENCHMARK(BM_Fill_StringArray)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
BENCHMARK(BM_Fill_VectorOfStrings)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
BENCHMARK(BM_Sort_StringArray)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sort_StdSort)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sort_NumbersAsText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sort_NumbersByValue)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Search_StringArray)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search_LowerBound)->Unit(benchmark::kMillisecond);

// Peak bytes allocated while `fill` builds its structure of kCells cells.
template <typename F>
double PeakBytesPerCell(F&& fill) {
  // Memory already live, such as the keys, is left out by starting the peak at the current total.
  // For example, a peak 32 MB above base gives 32 bytes per cell.
  const int64_t base = gCurrent.load();
  gPeak = base;
  // The structure is destroyed when fill returns, but the peak it reached stays recorded.
  fill();
  return double(gPeak.load() - base) / kCells;
}

}  // namespace

int main(int argc, char** argv) {
  // Builds the keys before any timing starts.
  Keys();
  benchmark::Initialize(&argc, argv);
  qiv::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The names passed to Ratio must match the registered benchmark names exactly.
  auto ratio = [&](const char* a, const char* b) { return reporter.Ratio(a, b); };
  std::printf(
      "\nratio fill   TStringArray / vector<string>:  %.2f on fresh pages, %.2f on a warm heap"
      "  (goal <= 1)\n",
      ratio("BM_Fill_StringArray/0", "BM_Fill_VectorOfStrings/0"),
      ratio("BM_Fill_StringArray/1", "BM_Fill_VectorOfStrings/1"));
  std::printf("ratio sort   TStringArray / std::sort:       %.2f  (goal <= 2)\n",
              ratio("BM_Sort_StringArray", "BM_Sort_StdSort"));
  std::printf("ratio sort   numeric (keys once) / text, same table: %.2f  (goal <= 1.5)\n",
              ratio("BM_Sort_NumbersByValue", "BM_Sort_NumbersAsText"));
  std::printf("ratio search TStringArray / lower_bound:     %.2f\n",
              ratio("BM_Search_StringArray", "BM_Search_LowerBound"));

  const double table = PeakBytesPerCell([] {
    qiv::TStringArray t(nullptr);
    t.Resize(kCols - 1, kRowsForFill);
    int32_t i = 0;
    for (int32_t r = 1; r <= kRowsForFill; ++r)
      for (int32_t c = 0; c < kCols; ++c) t.SetString(c, r, Keys()[i++]);
  });
  const double vec = PeakBytesPerCell([] {
    std::vector<std::string> v;
    v.reserve(kCells);
    for (int32_t i = 0; i < kCells; ++i) v.push_back(Keys()[i]);
  });
  // table - kKeyLen is the overhead per cell beyond its 12 text bytes.
  std::printf(
      "peak memory per cell of %d bytes: TStringArray %.2f (text + %.2f, goal <= text + 5),"
      " vector<string> %.2f\n",
      kKeyLen, table, table - kKeyLen, vec);
  return 0;
}
