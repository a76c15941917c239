#include "qiv/streams/stream_search.h"

#include <gtest/gtest.h>

#include <string>

#include "qiv/streams/stream_test_util.h"
#include "qiv/streams/stream_text.h"

namespace qiv {
namespace {

TEST(FindInStream, StopsJustAfterTheByteOrAtTheEnd) {
  TStringStream s{std::string("ab;cd;")};
  EXPECT_TRUE(FindInStream(s, ';'));
  EXPECT_EQ(s.Position(), 3);
  EXPECT_TRUE(FindInStream(s, ';'));
  EXPECT_EQ(s.Position(), 6);
  EXPECT_FALSE(FindInStream(s, ';'));
  TStringStream t{std::string("xyz")};
  EXPECT_FALSE(FindInStream(t, 0));
  EXPECT_EQ(t.Position(), 3);
}

TEST(ReadStreamUntil, ReturnsTextThroughDelimiterIgnoringCase) {
  TStringStream s{std::string("abc end xyz")};
  int32_t status = 5;
  EXPECT_EQ(ReadStreamUntil(s, u"END", status), u"abc end");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(StreamAsString(s), u" xyz");
}

TEST(ReadStreamUntil, FindsDelimiterAcrossBlockBoundaries) {
  // The delimiter straddles the first 256-byte block; the stream starts
  // mid-way to check that the position is set from the start.
  const std::string bytes = "skip" + std::string(253, 'x') + "eNd" + std::string(600, 'y');
  TStringStream s{bytes};
  s.SetPosition(4);
  int32_t status = -1;
  const String got = ReadStreamUntil(s, u"end", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(got.size(), 256u);
  EXPECT_EQ(got.substr(253), u"eNd");
  EXPECT_EQ(s.Position(), 260);
}

// A stream that cannot seek cannot take back what was read past the
// delimiter: nothing after it may be consumed, and short pieces do not end
// the reading.
TEST(ReadStreamUntil, LeavesTheRestInStreamsThatCannotSeek) {
  test::TPipeStream s{"one;two;" + std::string(600, 'r'), 5};
  int32_t status = -1;
  EXPECT_EQ(ReadStreamUntil(s, u";", status), u"one;");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadStreamUntil(s, u";", status), u"two;");
  EXPECT_EQ(ReadStreamUntil(s, u";", status).size(), 600u);
  EXPECT_EQ(status, -1);
}

TEST(ReadStreamUntil, MissingDelimiterGivesTheRestAndStatusMinusOne) {
  for (const String& delim : {String(u"zz"), String()}) {
    TStringStream s{std::string(300, 'a')};
    int32_t status = 0;
    EXPECT_EQ(ReadStreamUntil(s, delim, status).size(), 300u);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(s.Position(), 300);
  }
}

TEST(CountLinesInStream, CountsLineFeedsFromThePosition) {
  const struct {
    std::string input;
    int64_t start;
    int32_t lines;
  } cases[] = {
      {"a\r\nb\r\n", 0, 2},
      {"a", 0, 0},
      {"", 0, 0},
      {"\n\n\n", 1, 2},
      {std::string(9000, '\n'), 0, 9000},
  };
  for (const auto& c : cases) {
    TStringStream s{c.input};
    s.SetPosition(c.start);
    EXPECT_EQ(CountLinesInStream(s), c.lines) << c.input.size();
    EXPECT_EQ(s.Position(), static_cast<int64_t>(c.input.size()));
  }
}

}  // namespace
}  // namespace qiv
