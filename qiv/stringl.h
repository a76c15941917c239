// qiv/stringl.h: every public header of the unit stringl.
#pragma once

#include "qiv/stringl/char_classes.h"
#include "qiv/stringl/unit_lifecycle.h"
