/*
 * Tests the three scanners on string streams. The cases cover nested and repeated finds with
 * ScanStreamForXMLTag, stopping before a listed tag with ReadStreamUntilTagList (including a
 * stream that cannot seek), and element copying with ExtractFromStream.
 */
#include "qiv/streams/tag_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qiv/platform/text.h"
#include "qiv/streams/stream_test_util.h"
#include "qiv/streams/stream_text.h"

namespace qiv {
namespace {

TEST(ScanStreamForXMLTag, FindsNestedTagsOneAfterAnother) {
  // The "<param>" inside the comment must not be found; "<dialog>" is not read into, so the params
  // inside it are.
  TStringStream s{
      std::string("<!-- <param name=c> --><dialog x=1><PARAM name=\"a b\"/>"
                  "<param name=b>v<i>1</i></Param><param name=c></dialog>")};
  String attributes, contents;
  ASSERT_TRUE(ScanStreamForXMLTag(s, u"Param", attributes, contents));
  EXPECT_EQ(attributes, u"name=\"a b\"");
  EXPECT_EQ(contents, u"");
  // The first call consumed only "<PARAM .../>", since an empty-element tag has no contents.
  ASSERT_TRUE(ScanStreamForXMLTag(s, u"param", attributes, contents));
  EXPECT_EQ(attributes, u"name=b");
  EXPECT_EQ(contents, u"v<i>1</i>");
  // An opening tag without its closing tag takes the rest as contents.
  ASSERT_TRUE(ScanStreamForXMLTag(s, u"param", attributes, contents));
  // The third param has no closing tag, so its contents run to the end of the input.
  EXPECT_EQ(contents, u"</dialog>");
  EXPECT_FALSE(ScanStreamForXMLTag(s, u"param", attributes, contents));
  // A failed search also clears the attributes left from the previous match.
  EXPECT_EQ(attributes, u"");

  TStringStream closing{std::string("<a>x</a>rest")};
  // "/a" finds the closing tag, and nothing after it is read.
  EXPECT_TRUE(ScanStreamForXMLTag(closing, u"/a", attributes, contents));
  EXPECT_EQ(StreamAsString(closing), u"rest");
  TStringStream unfinished{std::string("<a>x<param")};
  EXPECT_FALSE(ScanStreamForXMLTag(unfinished, u"param", attributes, contents));
  // The unfinished "<param" counts as the end of input, and the stream is left at its end.
  EXPECT_EQ(unfinished.Position(), unfinished.Size());
}

TEST(ReadStreamUntilTagList, StopsBeforeTheFirstListedTag) {
  const std::vector<String> tags = {u"h1", u"/body"};
  struct Case {
    std::string input;
    std::string text;
    int32_t index;
    std::string rest;
  } cases[] = {
      {"<p>a < b <!-- <h1> --></p>\n<H1 class=x>T</h1>", "<p>a < b <!-- <h1> --></p>\n", 0,
       "<H1 class=x>T</h1>"},
      {"text</BODY></html>", "text", 1, "</BODY></html>"},
      {"x <h1", "x <h1", -1, ""},
      {"", "", -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    TStringStream s{c.input};
    // Starts at 7 to show that the index is always overwritten.
    int32_t index = 7;
    EXPECT_EQ(ReadStreamUntilTagList(s, tags, index), U(c.text));
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(StreamAsString(s), U(c.rest));
  }
  // A stream that cannot seek is left after the tag.
  test::TPipeStream pipe("ab<h1>cd", 3);
  int32_t index = -1;
  EXPECT_EQ(ReadStreamUntilTagList(pipe, tags, index), u"ab");
  EXPECT_EQ(index, 0);
  // Left just after "<h1>", since the stream cannot go back.
  EXPECT_EQ(StreamAsString(pipe), u"cd");
}

TEST(ExtractFromStream, CopiesListedElementsByteForByte) {
  TStringStream s{
      std::string("<html><Item id=1>one <b>x</b></ITEM><div><item id=2/><note>n</note></div>"
                  "<!-- <item> --><item>open")};
  TStringList names;
  names.Add(u"ITEM");
  names.Add(u"note");
  TMemoryStream out;
  // Written first, to show that the elements are appended at target's position.
  WriteStringStream(out, u"keep:");
  EXPECT_EQ(ExtractFromStream(s, out, names), 4);
  out.SetPosition(0);
  EXPECT_EQ(StreamAsString(out),
            u"keep:<Item id=1>one <b>x</b></ITEM><item id=2/><note>n</note><item>open");

  TStringStream none{std::string("<a>b</a>")};
  TMemoryStream empty;
  EXPECT_EQ(ExtractFromStream(none, empty, names), 0);
  // With nothing listed in the input, the target stays empty.
  EXPECT_EQ(empty.Size(), 0);
}

}  // namespace
}  // namespace qiv
