// Anchor of the platform layer's object library.
#include "qiv/platform/types.h"
