/*
 * Defines the unit's initialization and finalization hooks, both empty.
 */
#include "qiv/cpuid/unit_lifecycle.h"

namespace qiv::cpuid {

void initialization() {}

void Finalization() {}

}  // namespace qiv::cpuid
