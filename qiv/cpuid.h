// qiv/cpuid.h: every public header of the unit cpuid.
#pragma once

#include "qiv/cpuid/cpu_features.h"
#include "qiv/cpuid/cpu_names.h"
#include "qiv/cpuid/cpu_signature.h"
#include "qiv/cpuid/cpu_speed.h"
#include "qiv/cpuid/cpuid_leaf.h"
#include "qiv/cpuid/unit_lifecycle.h"
