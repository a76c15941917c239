// qiv/streams/search_replace.h
//
// Search and replace over the 8-bit text of a memory stream, with modifiers
// that shape each replacement (case changes, or commands of the caller's
// own through an event).
#pragma once

#include <cstdint>
#include <functional>

#include "qiv/platform/streams.h"
#include "qiv/platform/types.h"

namespace qiv {

// Called for a modifier command that SearchAndReplace does not know; the
// handler may change Substring, the replacement text of the occurrence at
// hand (as shaped by the modifiers before it).
using TSRUnknownModifierEvent = std::function<void(const String& Command, String& Substring)>;

// Copies source from its position to its end into target at target's
// position, replacing occurrences of searchText by replaceText, and returns
// the number of replacements. Occurrences are found left to right without
// overlap, ignoring ASCII case when ignoreCase is set; the text is 8-bit (one
// byte per character, characters above 255 give their low 8 bits).
// firstOccurrence is the 1-based number of the first occurrence replaced
// (values below 1 count as 1; earlier ones are copied unchanged); at most
// maxCount occurrences are replaced (maxCount < 1: all).
// modifiers is a list of commands separated by ";" (blanks around them and
// empty entries ignored, names compared ignoring ASCII case), applied in order
// to the replacement of each occurrence: "upper" and "lower" change its
// ASCII case; "keepcase" follows the occurrence found: all capitals when it
// has two or more letters, all of them capitals, else a capital first
// character when the occurrence starts with one. Any other command goes to
// onUnknownModifier (ignored when it is empty), once per occurrence.
// An empty searchText copies the text unchanged. When source and target are
// the same stream, its text from the position on is replaced in place (the
// stream is truncated after the new text). Both streams are left at their
// ends of the text read and written.
int32_t SearchAndReplace(TMemoryStream& source, TMemoryStream& target, const String& searchText,
                         const String& replaceText, bool ignoreCase, int32_t firstOccurrence,
                         int32_t maxCount, const String& modifiers,
                         const TSRUnknownModifierEvent& onUnknownModifier);

}  // namespace qiv
