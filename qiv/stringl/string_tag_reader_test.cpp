/*
 * Checks ReadNextTagInString and DetectNextTagInString against expected results. For the reader
 * these are the index, attributes, contents and resulting position. For the detector they are
 * every tag visited in turn by restarting at end + 1, the state left behind when nothing more is
 * found, and how endPos bounds the search.
 */
#include "qiv/stringl/string_tag_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace qiv {
namespace {

// The last entry collects every unlisted name, so unknown tags such as "c", "br" and "u" give
// index 2.
const std::vector<String> kTags = {u"a", u"b", u"unknown"};

TEST(ReadNextTagInString, ReadsLikeTheStreamReader) {
  struct {
    String text;
    int32_t from;
    int32_t index;
    String attributes, contents;
    int32_t position;  // after the call
  } cases[] = {
      {u"<!-- x --><B size=3>text</b>rest", 1, 1, u"size=3", u"text", 29},
      {u"xx<c/>tail", 0, 2, u"", u"", 7},
      {u"<a x=\"1\" />z", 1, 0, u"x=\"1\"", u"", 12},
      {u"</a>after", 1, 2, u"", u"", 5},
      {u"<a>1<a>2</a>3</A>", 4, 0, u"", u"2", 13},  // starts at the second <a>
      {u"<b  k=v  >unclosed", 1, 1, u"k=v", u"unclosed", 19},
      {u"no tag", 1, 2, u"", u"", 7},
      {u"<a>", 50, 2, u"", u"", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    int32_t position = c.from;
    // Outputs start as "old" to show each call overwrites them, even when nothing is found.
    String attributes = u"old", contents = u"old";
    EXPECT_EQ(ReadNextTagInString(c.text, position, kTags, attributes, contents), c.index);
    EXPECT_EQ(attributes, c.attributes);
    EXPECT_EQ(contents, c.contents);
    EXPECT_EQ(position, c.position);
  }
  int32_t position = 1;
  String attributes, contents;
  // With an empty tag list the index is -1 even though a tag was read.
  EXPECT_EQ(ReadNextTagInString(u"<a>x</a>", position, {}, attributes, contents), -1);
}

TEST(DetectNextTagInString, VisitsEveryTagInTurn) {
  // The "<!" tag runs only to the first ">", which is that of the inner "<a>", so skipping it also
  // skips "<a>"; the first tag found is "<A" at 13..24.
  const String text = u"<!-- <a> --><A href=\"x\">t</a><br/><b k=1 /> <u>";
  struct Found {
    int32_t index, start, end;
    String attributes;
    bool closing;
    bool operator==(const Found&) const = default;
  };
  std::vector<Found> found;
  int32_t start = 1, end = 0;
  String attributes;
  // closing starts true to show that the final failed call resets it to false.
  bool closing = true;
  for (int32_t ix;
       (ix = DetectNextTagInString(text, start, end, kTags, attributes, closing)) >= 0;) {
    found.push_back({ix, start, end, attributes, closing});
    // The next search begins after the ">" just found, and endPos 0 means the end of the text.
    start = end + 1;
    end = 0;
  }
  EXPECT_EQ(found, (std::vector<Found>{{0, 13, 24, u"href=\"x\"", false},
                                       {0, 26, 29, u"", true},
                                       {2, 30, 34, u"", false},
                                       {1, 35, 43, u"k=1", false},
                                       {2, 45, 47, u"", false}}));
  EXPECT_EQ(attributes, u"");
  EXPECT_FALSE(closing);
  // "<u>" occupies 45..47, so the last search started at 48 and left start unchanged.
  EXPECT_EQ(start, 48);  // unchanged when nothing is found
}

TEST(DetectNextTagInString, SearchesOnlyUpToEndPos) {
  const String text = u"ab<a>cd</a>";
  int32_t start = 1, end = 4;  // the ">" of <a> lies beyond
  String attributes;
  bool closing = false;
  // "<a>" spans 3..5, and its ">" at 5 lies beyond endPos 4, so no tag is found and both positions
  // stay as they were.
  EXPECT_EQ(DetectNextTagInString(text, start, end, kTags, attributes, closing), -1);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 4);
  end = 5;
  EXPECT_EQ(DetectNextTagInString(text, start, end, kTags, attributes, closing), 0);
  EXPECT_EQ(start, 3);
  end = 100;
  // A start below 1 counts as 1, so "<a>" at 3 is found again.
  start = -2;
  EXPECT_EQ(DetectNextTagInString(text, start, end, kTags, attributes, closing), 0);
  // Starting at 4, just after the "<" of "<a>", the next tag is "</a>" at 8..11.
  start = 4;
  end = 0;
  EXPECT_EQ(DetectNextTagInString(text, start, end, kTags, attributes, closing), 0);
  EXPECT_TRUE(closing);
  EXPECT_EQ(start, 8);
  EXPECT_EQ(end, 11);
}

}  // namespace
}  // namespace qiv
