// qiv/stringl/uu_coding.h
//
// The uuencode line form: each line starts with a length character (32 plus
// the number of bytes it holds, at most 45) followed by groups of four
// characters for every three bytes, each character 32 plus six bits (a zero
// written as "`"). Data are strings of byte characters; a character above
// 255 gives its low 8 bits, as in byte streams.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

// Decodes uuencoded text one line at a time, so that input of any size passes
// through in fixed memory; TryUUDecodeStr is built on it and reads lines the
// same way.
class TUULineDecoder {
 public:
  // skipToBegin: the lines up to and including the first "begin " line are
  // passed over (otherwise data start at the first line); needEnd: the data
  // must be followed by an "end" line, as in a complete uuencoded file.
  TUULineDecoder(bool skipToBegin, bool needEnd);
  // Takes the next line of bytes without its line feed (a final CR is
  // ignored) and appends the bytes it holds to data. Returns false once the
  // text is known to be malformed (Problem() names the 1-based line); lines
  // after the end of the data change nothing.
  bool AddLine(std::string_view line, std::string& data);
  // After the last line: false with Problem() set ("no begin line", "no end
  // line") when the text ended before the data were complete.
  bool Finish();
  // True once the data are complete (later lines are passed over).
  bool Complete() const { return FState == State::Complete; }
  // What is wrong with the text ("line N: ..." for a malformed data line);
  // "" while nothing is.
  const String& Problem() const { return FProblem; }

 private:
  enum class State { Seeking, Data, AfterZero, Complete, Failed };
  bool Fail(const char16_t* reason);
  State FState;
  bool FNeedEnd;
  int32_t FLineNo = 0;
  String FProblem;
};

}  // namespace qiv
