#include "qiv/filesys/unit_lifecycle.h"

namespace qiv::filesys {

void initialization() {}

void Finalization() {}

}  // namespace qiv::filesys
