/*
 * Tests the 8-bit text functions on string, memory, pipe-like and standard streams. It covers
 * low-byte writing and its failure, line splitting in each line-end mode, and where the stream is
 * left after a line. It also covers reading the rest of a stream, whether the bytes arrive whole
 * or in pieces.
 */
#include "qiv/streams/stream_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "qiv/platform/text.h"
#include "qiv/streams/stream_test_util.h"

namespace qiv {
namespace {

// A stream that accepts no bytes, so every write fails.
class TFullStream : public TStream {
 public:
  int64_t Read(void*, int64_t) override { return 0; }
  // Accepting no bytes is what makes the writes below raise EWriteError.
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t, TSeekOrigin) override { return 0; }
  void SetSize(int64_t) override {}
};

TEST(WriteStringStream, StoresLowBytesOfEachCharacter) {
  TStringStream s;
  // Ä is code C4 and € is U+20AC, whose low byte is AC, so C4 AC is stored.
  WriteStringStream(s, U("Ä€"));
  EXPECT_EQ(s.DataString(), std::string("\xC4\xAC"));
  WriteLnStream(s, u"ab");
  EXPECT_EQ(s.DataString(), std::string("\xC4\xAC"
                                        "ab\r\n"));
}

TEST(WriteStringStream, LongTextCrossesTheBufferUnchanged) {
  String text;
  // 10000 characters are more than twice the 4096-byte buffer, so two full flushes and a final one
  // of 1808 bytes are exercised.
  for (int i = 0; i < 10000; ++i) text.push_back(static_cast<Char>('a' + i % 26));
  TMemoryStream s;
  WriteStringStream(s, text);
  s.SetPosition(0);
  EXPECT_EQ(StreamAsString(s), text);
}

TEST(WriteStringStream, FailingStreamRaisesWriteError) {
  TFullStream s;
  EXPECT_THROW(WriteStringStream(s, u"x"), EWriteError);
  // An empty line still writes CR LF, so it raises as well.
  EXPECT_THROW(WriteLnStream(s, u""), EWriteError);
}

struct LineCase {
  const char* input;
  int32_t mode;
  std::vector<std::string> lines;  // the last one is read with "at end" set
};

TEST(ReadLnStream, SplitsLinesInEveryMode) {
  // Mode 4 drops the lone CR in "ab\rc", giving "abc". Mode 2 turns CR LF into an extra empty
  // line. Mode 3 needs LF then CR, so the CR after q is dropped. Mode 9 ends no line. A trailing
  // LF leaves an empty last line read at end.
  const LineCase cases[] = {
      {"ab\rc\r\nz", 4, {"abc", "z"}},
      {"a\r\nb", 2, {"a", "", "b"}},
      {"a\tb\x01"
       "c\nd",
       0,
       {"a\tbc", "d"}},
      {"x\ry\n", 1, {"x", "y"}},
      {"p\n\rq\rr", 3, {"p", "qr"}},
      {"a\nb", 9, {"ab"}},
      {"", 0, {""}},
      {"last\n", 0, {"last", ""}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " mode " + std::to_string(c.mode));
    TStringStream s{std::string(c.input)};
    for (size_t i = 0; i < c.lines.size(); ++i) {
      // atEnd starts true so that each line before the last is seen to clear it.
      bool atEnd = true;
      EXPECT_EQ(ReadLnStream(s, atEnd, c.mode), U(c.lines[i]));
      EXPECT_EQ(atEnd, i + 1 == c.lines.size());
    }
  }
}

TEST(ReadLnStream, LeavesStreamRightAfterLineEnd) {
  TStringStream s{std::string("one\r\n\xE9t\xE9\r\nrest")};
  bool atEnd = false;
  EXPECT_EQ(ReadLnStream(s, atEnd, 4), u"one");
  // Position 5 is just past "one\r\n"; nothing read beyond the line end is lost.
  EXPECT_EQ(s.Position(), 5);
  // Bytes above 127 come back as the characters with those codes.
  EXPECT_EQ(ReadLnStream(s, atEnd, 4), u"\u00E9t\u00E9");
  EXPECT_EQ(StreamAsString(s), u"rest");
}

TEST(ReadLnStream, GivesBackReadAheadToStandardStreams) {
  // Read-ahead hits the end of the istream; the bytes after the line must
  // still be there for the caller.
  std::istringstream in("head\nbody");
  TStdIStreamAdapter s(in);
  bool atEnd = true;
  EXPECT_EQ(ReadLnStream(s, atEnd, 0), u"head");
  EXPECT_FALSE(atEnd);
  // clear() resets the istream's end state so the remaining bytes can be read directly.
  in.clear();
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "body");
}

TEST(StreamAsString, ReadsStreamsThatDeliverInPieces) {
  // Pieces shorter than the read block must not end the reading early.
  for (const int64_t piece : {1, 7, 255, 300}) {
    // The piece sizes lie below, near and above the 256-byte read block.
    test::TPipeStream s{std::string(1000, 'p'), piece};
    EXPECT_EQ(StreamAsString(s).size(), 1000u) << "pieces of " << piece;
  }
}

TEST(StreamAsString, TakesTheRestFromCurrentPosition) {
  std::string bytes(5000, 'q');
  // The last byte 0xFF checks that the top code comes back as U+00FF; starting at 10 leaves 4990
  // bytes.
  bytes[4999] = '\xFF';
  TStringStream s{bytes};
  s.SetPosition(10);
  const String rest = StreamAsString(s);
  ASSERT_EQ(rest.size(), 4990u);
  EXPECT_EQ(rest.back(), u'\u00FF');
  EXPECT_EQ(s.Position(), 5000);
  // At the end a second call gives empty text.
  EXPECT_EQ(StreamAsString(s), u"");
}

}  // namespace
}  // namespace qiv
