// qiv/qivbasepack.h
//
// The package frame: the table of the units in start-up order and the load
// and unload operations (Initialize, Finalize) that start each unit once and
// stop it at the last unload. The loadable libqivbasepack.so exports them as C
// entry points.
//
// This header includes every public header of the unit.
#pragma once

#include "qiv/qivbasepack/package.h"
