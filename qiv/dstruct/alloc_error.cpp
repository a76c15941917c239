/*
 * Throws EQIVDStructError, its message the component's name prefix followed by the given text.
 */
#include "qiv/dstruct/alloc_error.h"

#include "qiv/qivbase/errors.h"

namespace qiv::detail {

void RaiseComponentError(const TComponent& component, const char16_t* what) {
  throw EQIVDStructError(ComponentErrorPrefix(component.Name()) + what);
}

}  // namespace qiv::detail
