/*
 * Unit start-up and shutdown hooks; both bodies are empty.
 */
#include "qiv/qivcolors/unit_lifecycle.h"

namespace qiv::qivcolors {

void initialization() {}

void Finalization() {}

}  // namespace qiv::qivcolors
