// qiv/univconst.h
//
// The suite's numeric constants as 80-bit extended values (e, pi and their
// logarithms, the range limits of the real types and their logarithms) and the
// table uc_LnFactorial of ln(n!) for n = 0..1000.
//
// This header includes every public header of the unit.
#pragma once

#include "qiv/univconst/constants.h"
#include "qiv/univconst/ln_factorial.h"
#include "qiv/univconst/unit_lifecycle.h"
