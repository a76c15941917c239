// qiv/stringl/stringl_types.h
//
// Types of the unit's text routines: the states of a quoted-name parser and
// a growable array of strings.
#pragma once

#include <cstdint>
#include <vector>

#include "qiv/platform/types.h"

namespace qiv {

// States of a parser that reads a name which may be enclosed in quotes.
enum class TQuotedStrState : uint8_t { vsStart, vs1stQuote, vsQuote, vsNormal, vsEnd };

// A growable array of strings.
using TOpenStringArray = std::vector<String>;

}  // namespace qiv
