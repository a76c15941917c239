/*
 * Start-up and shut-down hooks of the unit; both do nothing.
 */
#include "qiv/htmlsupport/unit_lifecycle.h"

namespace qiv::htmlsupport {

void initialization() {}

void Finalization() {}

}  // namespace qiv::htmlsupport
