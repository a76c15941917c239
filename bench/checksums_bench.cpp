// CRC-32 against zlib's crc32, SHA-1 against OpenSSL's SHA1 and CRC-16 against
// a byte-at-a-time table loop, each over the same 64 MiB buffer; prints the
// throughput ratios after the runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_reporter.h"
#include "qiv/dstruct/checksum_kernels.h"
#include "qiv/dstruct/checksums.h"

#ifdef QIV_HAVE_ZLIB
#include <zlib.h>
#endif
#ifdef QIV_HAVE_OPENSSL
#include <openssl/sha.h>
#endif

namespace {

// 64 MiB is a multiple of 8, so the fill loop's eight-byte groups end exactly at the end of the
// buffer.
constexpr size_t kSize = size_t{64} * 1024 * 1024;

// Built once on first use with a fixed seed, so every benchmark works over the same bytes.
const std::vector<uint8_t>& Data() {
  static const std::vector<uint8_t> data = [] {
    std::vector<uint8_t> d(kSize);
    std::mt19937_64 rng(1);
    for (size_t i = 0; i < kSize; i += 8) {
      const uint64_t v = rng();
      for (int k = 0; k < 8; ++k)
        d[i + static_cast<size_t>(k)] = static_cast<uint8_t>(v >> (8 * k));
    }
    return d;
  }();
  return data;
}

template <typename F>
void Measure(benchmark::State& state, F f) {
  const auto& d = Data();
  // The result goes through DoNotOptimize so the work cannot be optimized away; each lambda must
  // therefore return a value.
  for (auto _ : state) benchmark::DoNotOptimize(f(d.data(), d.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

void BM_QivCRC32(benchmark::State& s) {
  // Each routine is called with its own starting value: -1 here, ~0u for the portable kernel and 0
  // for zlib.
  Measure(s, [](const uint8_t* p, size_t n) { return qiv::CalcCRC32ofBlock(p, n, -1); });
}
void BM_QivCRC32Portable(benchmark::State& s) {
  Measure(s,
          [](const uint8_t* p, size_t n) { return qiv::detail::CRC32UpdatePortable(~0u, p, n); });
}
#ifdef QIV_HAVE_ZLIB
void BM_ZlibCRC32(benchmark::State& s) {
  // zlib takes a uInt length, and 64 MiB fits in it.
  Measure(s, [](const uint8_t* p, size_t n) { return crc32(0, p, static_cast<uInt>(n)); });
}
#endif

void BM_QivSHA1(benchmark::State& s) {
  Measure(s, [](const uint8_t* p, size_t n) {
    qiv::TSHA1Context ctx;
    ctx.Update(p, n);
    return ctx.Final();
  });
}
#ifdef QIV_HAVE_OPENSSL
void BM_OpenSSLSHA1(benchmark::State& s) {
  Measure(s, [](const uint8_t* p, size_t n) {
    unsigned char md[SHA_DIGEST_LENGTH];
    SHA1(p, n, md);
    // Returns the first digest byte so that the call has a result to keep.
    return md[0];
  });
}
#endif

void BM_QivCRC16(benchmark::State& s) {
  Measure(s, [](const uint8_t* p, size_t n) { return qiv::CalcCRC16ofBlock(p, n, 0); });
}
void BM_BytewiseCRC16(benchmark::State& s) {
  Measure(s, [](const uint8_t* p, size_t n) { return qiv::detail::CRC16UpdateBytewise(0, p, n); });
}

BENCHMARK(BM_QivCRC32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QivCRC32Portable)->Unit(benchmark::kMillisecond);
#ifdef QIV_HAVE_ZLIB
BENCHMARK(BM_ZlibCRC32)->Unit(benchmark::kMillisecond);
#endif
BENCHMARK(BM_QivSHA1)->Unit(benchmark::kMillisecond);
#ifdef QIV_HAVE_OPENSSL
BENCHMARK(BM_OpenSSLSHA1)->Unit(benchmark::kMillisecond);
#endif
BENCHMARK(BM_QivCRC16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BytewiseCRC16)->Unit(benchmark::kMillisecond);

void PrintRatio(const qiv::bench::TimesReporter& rep, const char* what, const char* ours,
                const char* peer, double goal) {
  // Throughput ratio: the peer's time over ours.
  const double ratio = rep.Ratio(peer, ours);
  // Ratio gives -1 when either benchmark did not run, for example when zlib or OpenSSL support was
  // not built in.
  if (ratio < 0) {
    std::printf("%-34s peer not measured\n", what);
    return;
  }
  // Example: a peer time of 30 ms against ours of 20 ms gives 1.50x, which meets a goal of 1.5.
  std::printf("%-34s %.2fx the peer's throughput (goal %.1fx) %s\n", what, ratio, goal,
              ratio >= goal ? "ok" : "BELOW GOAL");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  qiv::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  PrintRatio(reporter, "CRC-32 vs zlib crc32:", "BM_QivCRC32", "BM_ZlibCRC32", 1.5);
  // A goal of 0.0 always prints "ok", so this line only reports the portable kernel's standing.
  PrintRatio(reporter, "CRC-32 portable vs zlib crc32:", "BM_QivCRC32Portable", "BM_ZlibCRC32",
             0.0);
  PrintRatio(reporter, "SHA-1 vs OpenSSL SHA1:", "BM_QivSHA1", "BM_OpenSSLSHA1", 0.9);
  PrintRatio(reporter, "CRC-16 vs byte-wise table:", "BM_QivCRC16", "BM_BytewiseCRC16", 3.0);
  benchmark::Shutdown();
  return 0;
}
