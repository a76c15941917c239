// ASCII85 encoding and decoding of a 64 MiB buffer between memory streams,
// against a plain copy of the same bytes between memory streams (the least any
// stream-to-stream routine costs); prints the throughput and the ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_reporter.h"
#include "qiv/dstruct/ascii85.h"

namespace {

// 64 MiB of binary data; every benchmark here reports this many bytes per iteration, so the decode
// rates count bytes of binary output rather than bytes of ASCII85 text.
constexpr size_t kSize = size_t{64} * 1024 * 1024;

// Filled on the first call and kept for the whole run; the Size() == 0 test makes later calls
// return the same stream without filling it again.
qiv::TMemoryStream& Source() {
  static qiv::TMemoryStream s;
  if (s.Size() == 0) {
    std::vector<uint8_t> d(kSize);
    // A fixed seed gives the same bytes on every run, so timings from different runs compare like
    // with like.
    std::mt19937_64 rng(2);
    for (auto& b : d) b = static_cast<uint8_t>(rng());
    s.WriteBuffer(d.data(), static_cast<int64_t>(d.size()));
  }
  return s;
}

qiv::TMemoryStream& Text() {
  static qiv::TMemoryStream t;
  if (t.Size() == 0) {
    // Rewinds the source, which may stand at its end after being filled, so the encoder reads all
    // of it.
    Source().SetPosition(0);
    qiv::EncodeASCII85(Source(), t);
  }
  return t;
}

void BM_EncodeASCII85(benchmark::State& state) {
  qiv::TMemoryStream out;
  for (auto _ : state) {
    Source().SetPosition(0);
    // Empties the output on each pass so it does not grow by another encoded copy per iteration.
    out.SetSize(0);
    qiv::EncodeASCII85(Source(), out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

// Takes and forgets what is written, so that the coding itself is measured.
class NullStream : public qiv::TStream {
 public:
  // Reads give nothing and seeks report position 0; only Write matters, because this stream is
  // used only as an output here.
  int64_t Read(void*, int64_t) override { return 0; }
  int64_t Write(const void*, int64_t count) override { return count; }
  int64_t Seek(int64_t, qiv::TSeekOrigin) override { return 0; }
  void SetSize(int64_t) override {}
};

void BM_EncodeASCII85ToNull(benchmark::State& state) {
  NullStream out;
  for (auto _ : state) {
    Source().SetPosition(0);
    qiv::EncodeASCII85(Source(), out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

void BM_DecodeASCII85ToNull(benchmark::State& state) {
  NullStream out;
  for (auto _ : state) {
    Text().SetPosition(0);
    // The decoder's result goes through DoNotOptimize so the call cannot be dropped as unused.
    benchmark::DoNotOptimize(qiv::DecodeASCII85(Text(), out));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

void BM_DecodeASCII85(benchmark::State& state) {
  qiv::TMemoryStream out;
  for (auto _ : state) {
    Text().SetPosition(0);
    out.SetSize(0);
    benchmark::DoNotOptimize(qiv::DecodeASCII85(Text(), out));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

void BM_StreamCopy(benchmark::State& state) {
  qiv::TMemoryStream out;
  // The copy loop ends when Read returns 0 at the end of the source.
  std::vector<uint8_t> block(48 * 1024);
  for (auto _ : state) {
    Source().SetPosition(0);
    out.SetSize(0);
    for (int64_t n; (n = Source().Read(block.data(), static_cast<int64_t>(block.size()))) > 0;)
      out.WriteBuffer(block.data(), n);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

BENCHMARK(BM_EncodeASCII85)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeASCII85)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeASCII85ToNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeASCII85ToNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamCopy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  qiv::bench::TimesReporter rep;
  Text();  // builds the input and the text outside the timed loops
  benchmark::RunSpecifiedBenchmarks(&rep);
  // Times are in milliseconds per 64 MiB of binary data.
  auto rate = [&](const char* name) {
    const double ms = rep.Time(name);
    // Converts milliseconds per iteration to GB/s (10^9 bytes): for example, 67,108,864 bytes in
    // 50 ms gives 1.34 GB/s. A benchmark that did not run has time 0 and yields 0.
    return ms > 0 ? kSize / (ms / 1e3) / 1e9 : 0.0;
  };
  const double enc = rate("BM_EncodeASCII85"), dec = rate("BM_DecodeASCII85"),
               copy = rate("BM_StreamCopy");
  // The ratio to the plain copy shows how close encoding comes to the cost of only moving the same
  // bytes between streams.
  std::printf("\nASCII85 encode: %.2f GB/s of input (goal 1.0) %s; %.2fx of a plain copy\n", enc,
              enc >= 1.0 ? "ok" : "BELOW GOAL", copy > 0 ? enc / copy : 0.0);
  std::printf("ASCII85 decode: %.2f GB/s of output; %.2fx of a plain copy\n", dec,
              copy > 0 ? dec / copy : 0.0);
  std::printf("Coding alone (output discarded): encode %.2f GB/s, decode %.2f GB/s\n",
              rate("BM_EncodeASCII85ToNull"), rate("BM_DecodeASCII85ToNull"));
  benchmark::Shutdown();
  return 0;
}
