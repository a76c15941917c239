/*
 * Start-up and shutdown hooks of the dstruct unit; neither does anything.
 */
#include "qiv/dstruct/unit_lifecycle.h"

namespace qiv::dstruct {

void initialization() {}

void Finalization() {}

}  // namespace qiv::dstruct
