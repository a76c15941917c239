#include "qiv/qivbase/unit_lifecycle.h"

#include "qiv/qivbase/hooks.h"

namespace qiv::qivbase {

void initialization() {
  ProcStat = 0;
}

// The name tables are constant data with static storage: nothing to release.
void Finalization() {}

}  // namespace qiv::qivbase
