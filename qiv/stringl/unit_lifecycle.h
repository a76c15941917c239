// qiv/stringl/unit_lifecycle.h
//
// The start-up and shut-down work of the unit stringl. The package frame calls
// them once: start-up on the first load, shut-down on the last unload.
#pragma once

namespace qiv::stringl {

// The unit's start-up and shut-down, as described above.
void initialization();
void Finalization();

}  // namespace qiv::stringl
