// qiv/cpuid.h: every public header of the unit cpuid.
#pragma once

#include "qiv/cpuid/unit_lifecycle.h"
