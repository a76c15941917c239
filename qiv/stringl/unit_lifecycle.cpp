/*
 * Start-up rebuilds the scramble tables with the default seed; shut-down does nothing.
 */
#include "qiv/stringl/unit_lifecycle.h"

#include "qiv/stringl/scrambler.h"

namespace qiv::stringl {

void initialization() {
  InitScramble(kDefaultScrambleSeed);
}

void Finalization() {}

}  // namespace qiv::stringl
