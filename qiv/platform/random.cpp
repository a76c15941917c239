// The process-wide linear congruential generator.

#include "qiv/platform/random.h"

#include <sys/random.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "qiv/platform/exceptions.h"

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

uint32_t SecureRandom(uint32_t n) {
  if (n == 0) return 0;
  // Rejecting the top values that do not fill a whole round of n keeps every
  // result equally likely.
  const uint32_t limit = UINT32_MAX - UINT32_MAX % n;
  for (;;) {
    uint32_t v;
    const ssize_t got = ::getrandom(&v, sizeof v, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got != static_cast<ssize_t>(sizeof v)) {
      throw Exception(("Secure random generator failed: " +
                       std::string(got < 0 ? std::strerror(errno) : "short read"))
                          .c_str());
    }
    if (v < limit) return v % n;
  }
}

}  // namespace qiv
