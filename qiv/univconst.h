// qiv/univconst.h: every public header of the unit univconst.
#pragma once

#include "qiv/univconst/unit_lifecycle.h"
