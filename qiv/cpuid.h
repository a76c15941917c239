// qiv/cpuid.h
//
// The processor: CPUID leaves, vendor and market name, the signature and its
// fields, the feature flags, the processor count and the clock rate measured
// against the monotonic clock.
//
// This header includes every public header of the unit.
#pragma once

#include "qiv/cpuid/cpu_features.h"
#include "qiv/cpuid/cpu_names.h"
#include "qiv/cpuid/cpu_signature.h"
#include "qiv/cpuid/cpu_speed.h"
#include "qiv/cpuid/cpuid_leaf.h"
#include "qiv/cpuid/unit_lifecycle.h"
