// qiv/qivcolors.h: every public header of the unit qivcolors.
#pragma once

#include "qiv/qivcolors/unit_lifecycle.h"
