// qiv/streams.h: every public header of the unit streams.
#pragma once

#include "qiv/streams/number_scan.h"
#include "qiv/streams/unit_lifecycle.h"
