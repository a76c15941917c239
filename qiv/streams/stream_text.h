// qiv/streams/stream_text.h
//
// Text in byte streams, one byte per character: writing strings and lines,
// reading a line with a selectable line end, and taking the rest of a stream
// as text. Writing keeps the low 8 bits of each character; reading turns byte
// b into the character with code b, so Latin-1 text comes back unchanged.
#pragma once

#include <cstdint>

#include "qiv/platform/streams.h"
#include "qiv/platform/types.h"

namespace qiv {

// Writes the text as 8-bit characters (no length, no terminator). A stream
// that cannot take the bytes raises EWriteError.
void WriteStringStream(TStream& stream, const String& text);

// WriteStringStream followed by CR LF.
void WriteLnStream(TStream& stream, const String& text);

// Reads one line. Bytes of code 32 or more and tabs are kept; other control
// bytes are dropped, and the one that ends the line is consumed. Line-end
// modes: 0 LF, 1 CR, 2 CR or LF (so CR LF gives an extra empty line), 3 the
// pair LF CR, 4 the pair CR LF, any other value none. atEnd is true when the
// stream ran out, and then the result holds what was read.
String ReadLnStream(TStream& stream, bool& atEnd, int32_t lineEndMode);

// The rest of the stream as 8-bit text; the stream is left at its end.
String StreamAsString(TStream& stream);

}  // namespace qiv
