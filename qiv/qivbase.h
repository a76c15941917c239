// qiv/qivbase.h: every public header of the unit qivbase.
#pragma once

#include "qiv/qivbase/errors.h"
#include "qiv/qivbase/hooks.h"
#include "qiv/qivbase/types.h"
#include "qiv/qivbase/unit_lifecycle.h"
