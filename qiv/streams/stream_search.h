// qiv/streams/stream_search.h
//
// Searching forward in byte streams: for one byte, for a delimiter text
// (ignoring ASCII case), and counting the line feeds that remain. Text is
// read as 8-bit characters, byte b giving the character with code b.
#pragma once

#include <cstdint>

#include "qiv/platform/streams.h"
#include "qiv/platform/types.h"

namespace qiv {

// Reads up to and including the next byte equal to b: true, the stream left
// just after it; false when the stream ends first (the stream left at its end).
bool FindInStream(TStream& stream, uint8_t b);

// The text up to and including the first occurrence of the delimiter
// (ASCII case ignored): status 0 and the stream left just after it. When the
// delimiter does not occur (or is empty) status is -1, the result is all the
// rest of the stream and the stream is left at its end.
String ReadStreamUntil(TStream& stream, const String& delimiter, int32_t& status);

// The number of LF bytes from the current position to the end of the stream;
// the stream is left at its end.
int32_t CountLinesInStream(TStream& stream);

}  // namespace qiv
