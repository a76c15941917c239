// qiv/qivbasepack.h: every public header of the unit qivbasepack.
#pragma once

#include "qiv/qivbasepack/package.h"
