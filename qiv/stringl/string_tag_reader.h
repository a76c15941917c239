// qiv/stringl/string_tag_reader.h
//
// The tag reader over a string: the same steps as ReadNextTagInStream and
// ReadNextTagInTextFile from a 1-based position, and finding where the next
// tag lies without reading its contents.
#pragma once

#include <cstdint>
#include <vector>

#include "qiv/platform/types.h"

namespace qiv {

// Reads the next tag from the 1-based position (below 1 counts as 1),
// skipping "<!...>" (comments, declarations), exactly as ReadNextTagInStream
// does over a stream: attributes gets the trimmed text after the tag name's
// first blank; for an opening tag contents gets the text up to the first
// matching closing tag (ASCII case ignored, nesting not counted), which is
// consumed. position is left just after what was consumed (one past the end
// of the text when it ran out). Returns the 0-based index of the lower-cased
// tag name in tagList, or the last index when it is not listed (-1 for an
// empty list).
int32_t ReadNextTagInString(const String& text, int32_t& position,
                            const std::vector<String>& tagList, String& attributes,
                            String& contents);

// Finds the next complete tag ("<" up to the next ">") that starts at or
// after startPos and ends at or before endPos (1-based; startPos below 1
// counts as 1, endPos below 1 or beyond the text means the end of the text),
// skipping "<!...>" (comments, declarations). On success startPos and endPos
// are set to the positions of its "<" and ">", attributes to the trimmed text
// after the name's first blank (without ">" or "/>"), isClosing to whether it
// is a closing tag ("</x>"), and the result is the index in tagList of the
// lower-cased name without the "/" of a closing tag, or the last index when
// that name is not listed (-1 for an empty list, though the positions tell a
// tag was found). Returns -1 when no such tag exists, leaving the positions
// unchanged and attributes "" and isClosing false. Contents are not read, so
// the caller continues at startPos = endPos + 1, endPos = 0 to visit every
// tag in turn.
int32_t DetectNextTagInString(const String& text, int32_t& startPos, int32_t& endPos,
                              const std::vector<String>& tagList, String& attributes,
                              bool& isClosing);

}  // namespace qiv
