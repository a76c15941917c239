// qiv/htmlsupport.h: every public header of the unit htmlsupport.
#pragma once

#include "qiv/htmlsupport/unit_lifecycle.h"
