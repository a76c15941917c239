/*
 * Encodes bytes to uuencoded lines and decodes them back. The encoder writes lines of at most 45
 * bytes, each with a length character and three bytes packed into four characters, and ends with a
 * zero-length line. Decoding runs a per-line state machine, TUULineDecoder: seeking a begin line,
 * data, after the zero-length line, complete, or failed. AddLine is fed one line at a time and
 * Finish is called at the end. TryUUDecodeStr splits the text into byte lines, decides whether to
 * seek a "begin " line, drives the decoder and turns the decoded bytes back into a string.
 */
#include "qiv/stringl/uu_coding.h"

#include <algorithm>

#include "qiv/platform/text.h"

namespace qiv {
namespace {

// 45 bytes make 60 data characters per line, with length character 'M' (32 + 45).
constexpr size_t kBytesPerLine = 45;

Char EncodeSix(uint32_t v) {
  v &= 63;
  // A zero value is written as '`' (96) instead of a space; DecodeSix maps both back to 0, since
  // 96 - 32 = 64 is masked to 0.
  return v == 0 ? u'`' : static_cast<Char>(32 + v);
}

// The alphabet runs from space (32) through '`' (96).
bool IsUUChar(char c) {
  return c >= 32 && c <= 96;
}
uint32_t DecodeSix(char c) {
  // For example '!' (33) gives 1 and '`' (96) gives 0.
  return (static_cast<uint8_t>(c) - 32u) & 63u;
}

// The line of text starting at from (0-based) without its LF or CR LF;
// next is set to the start of the following line.
String LineAt(const String& text, size_t from, size_t& next) {
  // "ab\r\ncd" read from 0 gives "ab" with next = 4; a CR is removed only directly before the LF
  // or at the end of the text.
  size_t end = text.find(u'\n', from);
  next = end == String::npos ? text.size() : end + 1;
  if (end == String::npos) end = text.size();
  if (end > from && text[end - 1] == u'\r') --end;
  return text.substr(from, end - from);
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// "end" alone, or followed by blanks only.
bool IsEndLine(std::string_view line) {
  if (!StartsWith(line, "end")) return false;
  // Starting at begin + 3 is safe because StartsWith has confirmed at least three characters.
  return std::all_of(line.begin() + 3, line.end(), [](char c) { return c == ' '; });
}

}  // namespace

String UUEncodeStr(const String& data) {
  String out;
  out.reserve(data.size() / 3 * 4 + data.size() / kBytesPerLine * 2 + 8);
  for (size_t at = 0; at < data.size(); at += kBytesPerLine) {
    const size_t n = std::min(kBytesPerLine, data.size() - at);
    out.push_back(EncodeSix(static_cast<uint32_t>(n)));
    for (size_t i = 0; i < n; i += 3) {
      uint32_t group = 0;
      for (size_t k = 0; k < 3; ++k) {
        // Each character contributes its low byte. Past the line's n bytes, zero is used as
        // padding, so a final group of one or two bytes still produces four characters; n = 4
        // gives 8.
        const uint32_t b = at + i + k < at + n ? (data[at + i + k] & 0xFFu) : 0;
        group = (group << 8) | b;
      }
      // Shifts 18, 12, 6 and 0 take the four 6-bit parts of the 24-bit group.
      for (int shift = 18; shift >= 0; shift -= 6) out.push_back(EncodeSix(group >> shift));
    }
    out.push_back(u'\n');
  }
  // A zero-length line "`" ends the output; no begin or end lines are written.
  out += u"`\n";
  return out;
}

// With skipToBegin, lines are ignored until a "begin " line; otherwise the first line is already
// data.
TUULineDecoder::TUULineDecoder(bool skipToBegin, bool needEnd)
    : FState(skipToBegin ? State::Seeking : State::Data), FNeedEnd(needEnd) {}

bool TUULineDecoder::Fail(const char16_t* reason) {
  FProblem = reason;
  // The line number is added only for failures met while reading data.
  if (FState == State::Data) FProblem = u"line " + IntToStr(FLineNo) + u": " + FProblem;
  FState = State::Failed;
  return false;
}

bool TUULineDecoder::AddLine(std::string_view line, std::string& data) {
  // Every line fed is counted, including those skipped while seeking, so the numbers match the
  // input lines.
  ++FLineNo;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  switch (FState) {
    case State::Failed:
      // Once failed, further lines are rejected; once complete, they are accepted and ignored.
      return false;
    case State::Complete:
      return true;
    case State::Seeking:
      // The "begin " line itself holds no data.
      if (StartsWith(line, "begin ")) FState = State::Data;
      return true;
    case State::AfterZero:
      // After the zero-length line only blank lines and the "end" line may
      // follow.
      if (IsEndLine(line)) {
        FState = State::Complete;
      } else if (!line.empty()) {
        FState = State::Failed;
        FProblem = u"no end line";
        return false;
      }
      return true;
    case State::Data:
      break;
  }
  // An "end" line completes the decoding even without a preceding zero-length line.
  if (IsEndLine(line)) {
    FState = State::Complete;
    return true;
  }
  // A zero-length line closes the data; a whole file still needs "end".
  if (line.empty() || (DecodeSix(line[0]) == 0 && IsUUChar(line[0]))) {
    // In whole-file mode the decoder waits for the "end" line; otherwise it is done.
    FState = FNeedEnd ? State::AfterZero : State::Complete;
    return true;
  }
  if (!IsUUChar(line[0])) return Fail(u"not a uuencoded line");
  const size_t n = DecodeSix(line[0]);
  // Four characters per started group of three bytes: n = 45 needs 60, n = 4 needs 8.
  const size_t needed = (n + 2) / 3 * 4;
  // Characters beyond the needed count are not checked or used.
  if (line.size() < 1 + needed) return Fail(u"shorter than its length character says");
  for (size_t i = 1; i <= needed; ++i)
    if (!IsUUChar(line[i])) return Fail(u"character outside the uuencode alphabet");
  size_t produced = 0;
  for (size_t i = 1; i + 3 <= needed; i += 4) {
    const uint32_t group = DecodeSix(line[i]) << 18 | DecodeSix(line[i + 1]) << 12 |
                           DecodeSix(line[i + 2]) << 6 | DecodeSix(line[i + 3]);
    // Output stops after n bytes, so the padding of the last group is dropped; with n = 4 the
    // second group yields one byte.
    for (int shift = 16; shift >= 0 && produced < n; shift -= 8, ++produced)
      data.push_back(static_cast<char>((group >> shift) & 0xFF));
  }
  return true;
}

bool TUULineDecoder::Finish() {
  switch (FState) {
    case State::Failed:
      return false;
    case State::Seeking:
      FState = State::Failed;
      FProblem = u"no begin line";
      return false;
    case State::Data:
    case State::AfterZero:
      // Outside whole-file mode, running out of lines while reading data counts as success.
      if (!FNeedEnd) return true;
      FState = State::Failed;
      FProblem = u"no end line";
      return false;
    case State::Complete:
      return true;
  }
  // Reached only if FState holds none of the listed states.
  return false;
}

bool TryUUDecodeStr(const String& text, bool wholeFile, String& data, String& problem) {
  // Each line as bytes; a character above 255 becomes 0x7F, which, like the
  // character itself, is outside the alphabet and no part of "begin" or "end".
  auto lineBytes = [&text](size_t from, size_t& next) {
    const String line = LineAt(text, from, next);
    std::string bytes(line.size(), '\0');
    for (size_t i = 0; i < line.size(); ++i)
      bytes[i] = line[i] > 0xFF ? '\x7F' : static_cast<char>(line[i]);
    return bytes;
  };
  // Data start after a "begin " line; without one, at the first line.
  bool hasBegin = false;
  // A pre-scan finds whether any line begins with "begin ", stopping at the first one.
  for (size_t p = 0, next = 0; p < text.size() && !hasBegin; p = next)
    hasBegin = StartsWith(lineBytes(p, next), "begin ");
  // A begin line found makes the decoder skip to it even outside whole-file mode; only whole-file
  // mode demands the "end" line.
  TUULineDecoder decoder(hasBegin || wholeFile, wholeFile);
  std::string bytes;
  bool ok = true;
  // Feeding stops at the first failure or at completion, so text after the end is never read.
  for (size_t p = 0, next = 0; p < text.size() && ok && !decoder.Complete(); p = next)
    ok = decoder.AddLine(lineBytes(p, next), bytes);
  // Finish is called only when no line has failed, and it reports a missing begin or end line.
  if (ok) ok = decoder.Finish();
  // The bytes decoded so far are stored even when decoding fails.
  data = BytesToString(bytes);
  problem = decoder.Problem();
  return ok;
}

String UUDecodeStr(const String& text) {
  String data, problem;
  // Any failure gives "", discarding partially decoded data and the problem text.
  return TryUUDecodeStr(text, false, data, problem) ? data : String();
}

}  // namespace qiv
