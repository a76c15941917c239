// qiv/dstruct/ascii85_adobe.h
//
// The standard (Adobe) ASCII85 form that PostScript, PDF and most other
// encoders use, beside the library's own form in ascii85.h. The two agree on
// whole groups; they differ in the framing ("<~" ... "~>") and in the final
// group of 1..3 bytes, which the standard form pads with zero bytes before
// encoding and then cuts to n + 1 digits.
#pragma once

#include <cstdint>

#include "qiv/platform/streams.h"

namespace qiv {

// Encodes the source from its position to its end as "<~", the digits ('z'
// for a whole group of four zero bytes) and "~>", with no line breaks.
// Stream errors propagate.
void EncodeASCII85Adobe(TStream& source, TStream& target);

// Results of DecodeASCII85Adobe.
inline constexpr int32_t kA85AdobeOk = 0;
inline constexpr int32_t kA85AdobeBadDigit = -1;   // a character outside '!'..'u', 'z', blanks
inline constexpr int32_t kA85AdobeZInGroup = -2;   // 'z' inside a group
inline constexpr int32_t kA85AdobeOverflow = -3;   // a group's value above 2^32 - 1
inline constexpr int32_t kA85AdobeLoneDigit = -4;  // a final group of a single digit
inline constexpr int32_t kA85AdobeNoEndMark = -5;  // the text ended without "~>"

// Decodes standard ASCII85 text from the source's position: an optional
// leading "<~" is skipped, blanks, tabs, CR, LF and form feeds are ignored
// anywhere, 'z' stands for four zero bytes, and a final group of k = 2..4
// digits (padded with 'u') gives k - 1 bytes. Stops after "~>". Returns
// kA85AdobeOk, or the first error met; on an error nothing after the faulty
// group is decoded, while the bytes decoded before it have been written.
int32_t DecodeASCII85Adobe(TStream& source, TStream& target);

}  // namespace qiv
