// qiv/stringl/scrambler.h
//
// A reversible character scrambler: a seeded substitution of the character
// codes 1..255 (0 and codes above 255 stay as they are). The tables are
// process-wide and built from the process-wide pseudo-random generator, so
// two programs read each other's scrambled text only when both seeded them
// alike. Not thread-safe.
#pragma once

#include <cstdint>

#include "qiv/platform/types.h"

namespace qiv {

// The seed the unit's start-up builds the tables with.
inline constexpr int32_t kDefaultScrambleSeed = 5807;

// Seeds the process-wide generator (RandSeed) with seed and rebuilds both
// tables from it; the generator's later draws change accordingly.
void InitScramble(int32_t seed);

// Each character of code 0..255 replaced by its substitute. The tables are
// built with the default seed on first use if InitScramble was never called.
String Scramble(const String& text);

// The inverse of Scramble under the same tables.
String DeScramble(const String& text);

}  // namespace qiv
