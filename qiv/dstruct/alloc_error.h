// qiv/dstruct/alloc_error.h
//
// The allocation error that the unit's components raise: EQIVDStructError
// "Component \"<name>\": <what>".
#pragma once

#include "qiv/platform/object.h"
#include "qiv/qivbase/errors.h"

namespace qiv::detail {

// Raises EQIVDStructError with the component's prefix and the given text.
[[noreturn]] void RaiseComponentError(const TComponent& component, const char16_t* what);

// Runs allocate(); a failed allocation (std::bad_alloc, std::length_error)
// becomes EQIVDStructError "... : <what>".
template <typename F>
void AllocateOrRaise(const TComponent& component, F&& allocate,
                     const char16_t* what = u"not enough memory on heap");

}  // namespace qiv::detail

#include <new>
#include <stdexcept>

namespace qiv::detail {

template <typename F>
void AllocateOrRaise(const TComponent& component, F&& allocate, const char16_t* what) {
  try {
    allocate();
  } catch (const std::bad_alloc&) {
    RaiseComponentError(component, what);
  } catch (const std::length_error&) {
    RaiseComponentError(component, what);
  }
}

}  // namespace qiv::detail
