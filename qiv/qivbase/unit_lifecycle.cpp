#include "qiv/qivbase/unit_lifecycle.h"

namespace qiv::qivbase {

void initialization() {}

void Finalization() {}

}  // namespace qiv::qivbase
