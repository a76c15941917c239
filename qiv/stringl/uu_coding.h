// qiv/stringl/uu_coding.h
//
// The uuencode line form: each line starts with a length character (32 plus
// the number of bytes it holds, at most 45) followed by groups of four
// characters for every three bytes, each character 32 plus six bits (a zero
// written as "`"). Data are strings of byte characters; a character above
// 255 gives its low 8 bits, as in byte streams.
#pragma once

#include <cstdint>

#include "qiv/platform/types.h"

namespace qiv {

// Encodes the data as uuencode lines of 45 bytes (the last one shorter), each
// ended by a line feed, followed by the zero-length line "`" and its line
// feed: exactly what lies between the "begin" and "end" lines of a
// uuencoded file. Empty data give "`\n".
String UUEncodeStr(const String& data);

// Decodes uuencode lines: those after the first line starting with "begin "
// when there is one, else from the first line on, up to a zero-length or
// empty line, an "end" line or the end of the text (LF or CR LF line ends).
// Both " " and "`" are accepted for zero. Returns the bytes as characters
// 0..255, or "" when a line holds a character outside " ".."`" or fewer
// characters than its length needs (characters beyond are ignored).
String UUDecodeStr(const String& text);

// UUDecodeStr that tells what went wrong. With wholeFile the text must be a
// complete uuencoded file: a "begin " line and, after the data, an "end"
// line. Returns false with problem set to a short reason (naming the 1-based
// line for a malformed one); data then holds the bytes of the lines before.
bool TryUUDecodeStr(const String& text, bool wholeFile, String& data, String& problem);

}  // namespace qiv
