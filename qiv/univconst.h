// qiv/univconst.h: every public header of the unit univconst.
#pragma once

#include "qiv/univconst/constants.h"
#include "qiv/univconst/ln_factorial.h"
#include "qiv/univconst/unit_lifecycle.h"
