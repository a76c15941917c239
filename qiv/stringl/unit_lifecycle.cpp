#include "qiv/stringl/unit_lifecycle.h"

namespace qiv::stringl {

void initialization() {}

void Finalization() {}

}  // namespace qiv::stringl
