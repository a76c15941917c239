#include "qiv/stringl/scrambler.h"

#include <array>

#include "qiv/platform/random.h"

namespace qiv {
namespace {

struct ScrambleTables {
  std::array<uint8_t, 256> forward{};
  std::array<uint8_t, 256> inverse{};
  bool built = false;
};

ScrambleTables& Tables() {
  static ScrambleTables tables;
  return tables;
}

// Programs linked statically may never run the unit start-up; they get the
// same tables as if it had run.
const ScrambleTables& ReadyTables() {
  if (!Tables().built) InitScramble(kDefaultScrambleSeed);
  return Tables();
}

String Substitute(const String& text, const std::array<uint8_t, 256>& table) {
  String s = text;
  for (Char& c : s) {
    if (c <= 255) c = table[c];
  }
  return s;
}

}  // namespace

void InitScramble(int32_t seed) {
  RandSeed = static_cast<uint32_t>(seed);
  ScrambleTables& t = Tables();
  t.forward.fill(0);
  t.inverse.fill(0);
  for (int i = 1; i <= 255; ++i) {
    // The generator has full period, so every free code is eventually drawn.
    int r = 0;
    do {
      r = Random(255);
    } while (t.inverse[static_cast<size_t>(r + 1)] != 0);
    t.forward[static_cast<size_t>(i)] = static_cast<uint8_t>(r + 1);
    t.inverse[static_cast<size_t>(r + 1)] = static_cast<uint8_t>(i);
  }
  t.built = true;
}

String Scramble(const String& text) {
  return Substitute(text, ReadyTables().forward);
}

String DeScramble(const String& text) {
  return Substitute(text, ReadyTables().inverse);
}

}  // namespace qiv
