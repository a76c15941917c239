// Run-length decoding of maximal runs (165, 255, b) into blocks of 1 and 64
// bytes, the caller taking one block per Decode call that reports a full one
// and the rest at the end, for inputs from 4 KB to 256 KB. The output piles up
// while it is fed, so the time per output byte shows whether handing out a
// block depends on how much is pending: it must stay flat as the input grows.
// The peer passes the same bytes through a std::deque, the plain queue a
// caller could use instead.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>
#include <vector>

#include "bench/bench_reporter.h"
#include "qiv/dstruct/rle_encoder.h"

namespace {

constexpr uint8_t kMarker = 165;

qiv::TBytes MaximalRuns(size_t inputBytes) {
  qiv::TBytes coded;
  for (size_t i = 0; coded.size() + 3 <= inputBytes; ++i) {
    coded.push_back(kMarker);
    coded.push_back(255);
    coded.push_back(static_cast<uint8_t>(i));
  }
  return coded;
}

size_t OutputBytes(const qiv::TBytes& coded) {
  return coded.size() / 3 * 255;
}

void BM_RleDecode(benchmark::State& state) {
  const qiv::TBytes coded = MaximalRuns(static_cast<size_t>(state.range(0)));
  const int32_t blockLength = static_cast<int32_t>(state.range(1));
  qiv::TRLEncoder rle(nullptr);
  rle.SetBufLeng(blockLength);
  qiv::TBytes block;
  for (auto _ : state) {
    rle.Reset();
    uint64_t sum = 0;
    for (const uint8_t b : coded)
      if (rle.Decode(b)) {
        rle.GetResult(block);
        sum += block[0];
      }
    while (rle.GetRest(block) > 0) sum += block[0];
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * OutputBytes(coded)));
}

// The same output, the same hand-out pattern, through a deque.
void BM_DequeQueue(benchmark::State& state) {
  const qiv::TBytes coded = MaximalRuns(static_cast<size_t>(state.range(0)));
  const size_t blockLength = static_cast<size_t>(state.range(1));
  std::vector<uint8_t> block(blockLength);
  for (auto _ : state) {
    std::deque<uint8_t> q;
    uint64_t sum = 0;
    const auto take = [&](size_t n) {
      for (size_t i = 0; i < n; ++i) {
        block[i] = q.front();
        q.pop_front();
      }
      sum += block[0];
    };
    for (size_t i = 0; i < coded.size(); i += 3) {
      q.insert(q.end(), coded[i + 1], coded[i + 2]);
      if (q.size() >= blockLength) take(blockLength);
    }
    while (!q.empty()) take(std::min(q.size(), blockLength));
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * OutputBytes(coded)));
}

constexpr int64_t kSizes[] = {4 << 10, 16 << 10, 64 << 10, 256 << 10};

void Sizes(benchmark::internal::Benchmark* b) {
  for (const int64_t block : {1, 64})
    for (const int64_t size : kSizes) b->Args({size, block});
}

BENCHMARK(BM_RleDecode)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DequeQueue)->Apply(Sizes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  qiv::bench::TimesReporter rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  for (const int64_t block : {1, 64}) {
    std::printf("\nBlock length %lld: ns per output byte (TRLEncoder, deque, ratio)\n",
                static_cast<long long>(block));
    double first = 0, last = 0;
    for (const int64_t size : kSizes) {
      const std::string args = "/" + std::to_string(size) + "/" + std::to_string(block);
      const double out = static_cast<double>(OutputBytes(MaximalRuns(static_cast<size_t>(size))));
      const double rle = rep.Time("BM_RleDecode" + args) * 1e6 / out;
      const double deque = rep.Time("BM_DequeQueue" + args) * 1e6 / out;
      std::printf("  %4lld KB input: %6.2f  %6.2f  %5.2fx\n", static_cast<long long>(size >> 10),
                  rle, deque, deque > 0 ? rle / deque : 0.0);
      if (first == 0) first = rle;
      last = rle;
    }
    std::printf("  per-byte time at 256 KB / at 4 KB: %.2f (1.0 = linear)\n",
                first > 0 ? last / first : 0.0);
  }
  benchmark::Shutdown();
  return 0;
}
