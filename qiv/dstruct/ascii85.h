// qiv/dstruct/ascii85.h
//
// ASCII85: bytes as printable base-85 text and back. Four bytes become five
// digits '!'..'u' (most significant first), four zero bytes the single 'z';
// a final group of n < 4 bytes is the n-byte value alone written as n + 1
// digits, and the text ends with "~>". No start mark, no line breaks.
#pragma once

#include <cstdint>

#include "qiv/platform/streams.h"

namespace qiv {

// Encodes the source from its position to its end and writes the text,
// including the closing "~>", to the target. Stream errors propagate.
void EncodeASCII85(TStream& source, TStream& target);

// Decodes text from the source's position up to its end mark "~>" (or the
// source's end) and writes the bytes to the target; CR and LF are skipped
// anywhere. A '~' ends the text within its group of five characters, whose
// digits are those before the last '~' there; a final group of k digits gives
// k - 1 bytes, also when the text ends without "~>". Returns 0 when the text
// was valid, -1 when a digit was outside '!'..'u' or a group's value does not
// fit its bytes, -2 when a 'z' stood inside a group (the last such event
// decides). Decoding goes on past bad digits and always writes what it
// computed. The source is left just after the end mark (or after the group
// that held a lone '~').
int32_t DecodeASCII85(TStream& source, TStream& target);

}  // namespace qiv
