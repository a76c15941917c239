// qiv/univconst/ln_factorial.h
//
// uc_LnFactorial[n] = ln(n!) rounded to 15 significant digits, n = 0..1000.
#pragma once

#include "qiv/platform/types.h"

namespace qiv {

// The table, indexed by n.
extern const TBoundedArray<double, 0, 1000> uc_LnFactorial;

}  // namespace qiv
