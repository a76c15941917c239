// qiv/stringl/quoted_names.h
//
// Names and parameters that may be enclosed in quotes: a character-at-a-time
// parser for one name, and picking one field out of a delimited parameter
// list. Inside quotes a doubled quote character stands for one quote.
#pragma once

#include <cstdint>

#include "qiv/platform/types.h"
#include "qiv/stringl/stringl_types.h"

namespace qiv {

// Feeds one character c to the parser of a name that is either plain or
// enclosed in the character quote; name collects the name, state carries the
// parser's state between calls (start with vsStart and an empty name).
// - vsStart: blanks and control characters (codes up to 32) are skipped; quote
//   opens a quoted name (vs1stQuote); any other character starts a plain name
//   (vsNormal).
// - vs1stQuote, inside the quotes: quote goes to vsQuote, anything else is
//   part of the name.
// - vsQuote, after a quote inside the quotes: a second quote adds one quote
//   to the name and goes back to vs1stQuote; any other character ends the
//   name (vsEnd) and is not part of it.
// - vsNormal: a character of code up to 32 ends the name (vsEnd); anything
//   else, quotes included, is part of it.
// - vsEnd: nothing changes; reset state (and name) to read the next name.
// Returns true when state is vsEnd. At the end of the input the name is
// complete in the states vsNormal and vsQuote, unterminated in vs1stQuote.
bool ParseQuotedName(Char c, Char quote, String& name, TQuotedStrState& state);

// Field number index (0-based) of text split at the character delimiter,
// where a delimiter inside quotes does not split. Within a field the quote
// characters are removed (a doubled one inside quotes gives one quote) and
// blanks outside the quotes at both ends are trimmed, so ` "a; b" ` gives
// `a; b`. Returns defaultValue when there is no such field (index < 0 or
// beyond the last field) or the field is empty; a field of just two quotes
// gives "". When quote equals delimiter, quoting is off.
String ExtractParam(const String& text, int32_t index, Char delimiter, Char quote,
                    const String& defaultValue);

}  // namespace qiv
