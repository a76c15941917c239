// qiv/platform/random.h
//
// The process-wide pseudo-random generator: the classic 32-bit linear
// congruential one, RandSeed := RandSeed * 134775813 + 1 (mod 2^32). Every draw
// advances the seed first. Sequences match other programs that use the same
// generator and seed. Not thread-safe (one generator per process).
#pragma once

#include <cstdint>

namespace qiv {

// The generator's state; set it to repeat a sequence.
extern uint32_t RandSeed;

// Seeds from the clock.
void Randomize();
// A draw in 0..n-1: (seed * n) >> 32 with a 64-bit product; n <= 0 gives 0
// (the seed still advances).
int32_t Random(int32_t n);
// A draw in [0, 1): seed / 2^32.
double RandomReal();

// A uniform draw in 0..n-1 from the operating system's secure generator
// (getrandom), for secrets such as passwords; independent of RandSeed, which
// it neither reads nor advances. n = 0 gives 0. Raises Exception when the
// system cannot supply random bytes.
uint32_t SecureRandom(uint32_t n);

}  // namespace qiv
