/*
 * Empty initialization and finalization hooks for the streams unit; neither does any work.
 */
#include "qiv/streams/unit_lifecycle.h"

namespace qiv::streams {

void initialization() {}

void Finalization() {}

}  // namespace qiv::streams
