/*
 * Checks the tag reader against one shared table of inputs. Each case runs once through a string
 * stream and once through a temporary file, comparing the returned index, both output texts and
 * what the input still holds afterwards. Further tests read two tags in a row from one stream,
 * show that an empty tag list gives -1, and run ScanForXMLAttrib over valid and malformed
 * attribute texts.
 */
#include "qiv/streams/tag_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "qiv/platform/text.h"
#include "qiv/streams/stream_text.h"

namespace qiv {
namespace {

// Three entries, so every unlisted name gets index 2, the last one; "<c/>" and "</a>" (named "/a")
// both land there.
const std::vector<String> kTags = {u"a", u"b", u"unknown"};

struct TagCase {
  std::string input;
  int32_t index;
  std::string attributes;
  std::string contents;
  std::string rest;  // what the input holds after the call
};

// "<B size=3>" shows the comment skipped, the name lower-cased to "b" and "</b>" consumed;
// "<a>1<a>2</a>3</A>" shows nesting is not counted; "<?xml ...?>" is an unlisted opening tag, so
// it takes the rest as contents.
const TagCase kTagCases[] = {
    {"<!-- x --><B size=3>text</b>rest", 1, "size=3", "text", "rest"},
    {"<c/>tail", 2, "", "", "tail"},
    {"<a x=\"1\" />z", 0, "x=\"1\"", "", "z"},
    {"</a>after", 2, "", "", "after"},
    {"pre <!DOCTYPE html><!x><a>1<a>2</a>3</A>", 0, "", "1<a>2", "3</A>"},
    {"<b  k=v  >unclosed <i>x</i>", 1, "k=v", "unclosed <i>x</i>", ""},
    {"<?xml v=\"1\"?><a>x</a>", 2, "v=\"1\"?", "<a>x</a>", ""},
    {"no tag at all", 2, "", "", ""},
    {"<A", 0, "", "", ""},
    {"<!-- a > b --><b/>", 1, "", "", ""},       // the comment ends at its first ">"
    {"<a \tx=1\r\n >", 0, "\tx=1\r\n", "", ""},  // only blanks are trimmed
};

TEST(ReadNextTagInStream, FindsIdentifiesAndReadsContents) {
  for (const TagCase& c : kTagCases) {
    SCOPED_TRACE(c.input);
    TStringStream s{c.input};
    // The outputs start non-empty to show that the reader clears them rather than appending.
    String attributes = u"old", contents = u"old";
    EXPECT_EQ(ReadNextTagInStream(s, kTags, attributes, contents), c.index);
    EXPECT_EQ(attributes, U(c.attributes));
    EXPECT_EQ(contents, U(c.contents));
    EXPECT_EQ(StreamAsString(s), U(c.rest));
  }
}

TEST(ReadNextTagInTextFile, BehavesLikeTheStreamVariant) {
  const auto path = std::filesystem::temp_directory_path() / "qiv_tag_reader.xml";
  for (const TagCase& c : kTagCases) {
    SCOPED_TRACE(c.input);
    // Binary mode keeps the bytes exactly as in the case, including the "\r\n" that must survive
    // in the attributes.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(c.input.data(), 1, c.input.size(), f);
    std::fclose(f);
    TTextFile file(Utf8ToString(path.string()));
    file.Reset();
    String attributes, contents;
    EXPECT_EQ(ReadNextTagInTextFile(file, kTags, attributes, contents), c.index);
    EXPECT_EQ(attributes, U(c.attributes));
    EXPECT_EQ(contents, U(c.contents));
    String rest;
    // Drains the characters left in the file, to compare with what the stream variant leaves.
    while (!file.Eof()) {
      Char ch;
      file.Read(ch);
      rest.push_back(ch);
    }
    EXPECT_EQ(rest, U(c.rest));
    file.Close();
  }
  std::filesystem::remove(path);
}

TEST(ReadNextTagInStream, ReadsConsecutiveTagsAndEmptyList) {
  TStringStream s{std::string("<a>1</a>\n<b>2</b>")};
  String attributes, contents;
  EXPECT_EQ(ReadNextTagInStream(s, kTags, attributes, contents), 0);
  // The newline between "</a>" and "<b>" is passed over as text before the next "<".
  EXPECT_EQ(ReadNextTagInStream(s, kTags, attributes, contents), 1);
  EXPECT_EQ(contents, u"2");
  TStringStream t{std::string("<a>")};
  // The tag is found, but with no list entries the last index is -1.
  EXPECT_EQ(ReadNextTagInStream(t, {}, attributes, contents), -1);
}

TEST(ScanForXMLAttrib, PicksOneValue) {
  // The trailing blank and the "=" inside a quoted value must not disturb the lookup.
  const String attrs = u"width=10 height=\"2 cm\" note=\"a=b\" ";
  const struct {
    String text;
    String name;
    String value;
  } cases[] = {
      {attrs, u"HEIGHT", u"2 cm"},
      {attrs, u"width", u"10"},
      {attrs, u"note", u"a=b"},
      {attrs, u"depth", u""},
      {u"a==1", u"a", u""},
      {u"x=1 \"y\"=2 z=3", u"z", u""},  // a quote in a name ends the search
      {u"x=a=b z=3", u"z", u""},
      {u"  title = 'it' ", u"title", u"'it'"},
      {u"flag w=5", u"w", u""},  // "flag w" is read as one name
      {u"", u"a", u""},
      {u"x=\"1\"\ny=2", u"y", u""},  // a line end stays part of the next name
  };
  // The lookup name "HEIGHT" matches "height", so names compare without ASCII case; single quotes
  // are kept as part of the value.
  for (const auto& c : cases)
    EXPECT_EQ(ScanForXMLAttrib(c.text, c.name), c.value)
        << StringToUtf8(c.text) << " / " << StringToUtf8(c.name);
}

}  // namespace
}  // namespace qiv
