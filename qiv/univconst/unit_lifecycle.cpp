/*
 * Supplies empty initialization and finalization routines for this unit.
 */
#include "qiv/univconst/unit_lifecycle.h"

namespace qiv::univconst {

void initialization() {}

void Finalization() {}

}  // namespace qiv::univconst
