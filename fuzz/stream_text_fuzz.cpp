// Reads arbitrary bytes as text from a memory stream and from a stream that
// cannot seek (where the byte reader reads nothing ahead): lines in every
// line-end mode, the rest as a string, text up to a delimiter, searches for a
// byte and the line count. Both streams must give the same results.
//
// Input: one option byte (bit 7 repeats the body past the reader's 4 KB
// buffer, bits 0..3 the pipe's largest read), the delimiter length, the body.
// libFuzzer: -max_len=16384
#include <cstddef>
#include <cstdint>
#include <string>

#include "qiv/platform/text.h"
#include "qiv/streams/stream_search.h"
#include "qiv/streams/stream_test_util.h"
#include "qiv/streams/stream_text.h"

namespace {

// Runs one reading routine over a memory stream and a pipe holding the same
// bytes and traps when the two disagree.
template <typename Read>
void BothAgree(const std::string& body, int64_t piece, Read read) {
  qiv::TStringStream memory(body);
  qiv::test::TPipeStream pipe(body, piece);
  if (read(memory) != read(pipe)) __builtin_trap();
  // The memory stream is left exactly after what was consumed, never beyond.
  if (memory.Position() > memory.Size()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const bool repeat = (data[0] & 0x80) != 0;
  const int64_t piece = 1 + (data[0] & 0x0F);
  const size_t delimiterLength = data[1] % 8;
  std::string body(reinterpret_cast<const char*>(data + 2), size - 2);
  if (repeat && !body.empty())
    while (body.size() < 9000) body += body;
  const size_t limit = body.size() + 2;  // more calls than bytes means a hang

  for (int32_t mode = 0; mode <= 5; ++mode) {
    BothAgree(body, piece, [&](qiv::TStream& s) {
      qiv::String all;
      bool atEnd = false;
      for (size_t n = 0; !atEnd; ++n) {
        if (n > limit) __builtin_trap();
        all += qiv::ReadLnStream(s, atEnd, mode);
        all += u'\n';
      }
      return all;
    });
    // One line, then the rest as a string.
    BothAgree(body, piece, [&](qiv::TStream& s) {
      bool atEnd = false;
      qiv::String first = qiv::ReadLnStream(s, atEnd, mode);
      return first + u'|' + qiv::StreamAsString(s);
    });
  }

  const qiv::String delimiter = qiv::BytesToString(body.substr(0, delimiterLength));
  BothAgree(body, piece, [&](qiv::TStream& s) {
    qiv::String all;
    for (size_t n = 0;; ++n) {
      if (n > limit) __builtin_trap();
      int32_t status = 0;
      all += qiv::ReadStreamUntil(s, delimiter, status);
      all += u'|';
      if (status != 0) return all;
    }
  });

  const uint8_t wanted = body.empty() ? 0 : static_cast<uint8_t>(body[0]);
  BothAgree(body, piece, [&](qiv::TStream& s) {
    size_t found = 0;
    while (qiv::FindInStream(s, wanted))
      if (++found > limit) __builtin_trap();
    return found;
  });

  BothAgree(body, piece, [&](qiv::TStream& s) {
    const int32_t lines = qiv::CountLinesInStream(s);
    size_t feeds = 0;
    for (const char c : body) feeds += c == '\n';
    if (static_cast<size_t>(lines) != feeds) __builtin_trap();
    return lines;
  });
  return 0;
}
