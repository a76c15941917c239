// qiv/platform/unicode_case.h
//
// Unicode simple case mapping of single BMP characters, the primitive behind
// the locale-aware case operations in text.h. Characters without a mapping
// (and surrogates) come back unchanged.
#pragma once

#include "qiv/platform/types.h"

namespace qiv::detail {

// The simple upper-case form of c, or c when it has none.
Char SimpleUpperCase(Char c);
// The simple lower-case form of c, or c when it has none.
Char SimpleLowerCase(Char c);

}  // namespace qiv::detail
