// qiv/qivbase/unit_lifecycle.h
//
// The start-up and shut-down work of the unit qivbase. The package frame calls
// them once: start-up on the first load, shut-down on the last unload.
#pragma once

namespace qiv::qivbase {

// The unit's start-up and shut-down, as described above.
void initialization();
void Finalization();

}  // namespace qiv::qivbase
