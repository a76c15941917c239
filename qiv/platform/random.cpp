// The process-wide linear congruential generator.

#include "qiv/platform/random.h"

#include <chrono>

namespace qiv {

uint32_t RandSeed = 0;

namespace {
uint32_t NextSeed() {
  RandSeed = RandSeed * 134775813u + 1u;  // wraps mod 2^32 as intended
  return RandSeed;
}
}  // namespace

void Randomize() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
  RandSeed =
      static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(ticks).count());
}

int32_t Random(int32_t n) {
  const uint64_t seed = NextSeed();
  if (n <= 0) return 0;
  return static_cast<int32_t>((seed * static_cast<uint32_t>(n)) >> 32);
}

double RandomReal() {
  return NextSeed() / 4294967296.0;
}

}  // namespace qiv
