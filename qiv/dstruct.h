// qiv/dstruct.h: every public header of the unit dstruct.
#pragma once

#include "qiv/dstruct/unit_lifecycle.h"
