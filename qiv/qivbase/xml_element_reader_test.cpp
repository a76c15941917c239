/*
 * Tests the element reader on real files written into a temporary directory. One test reads a
 * mixed file element by element and checks the returned index, name, attributes, content and
 * emptiness of each, then checks where the file stands after the last element. The other test
 * checks that a file ending before a complete tag gives -1, and that a final end tag needs no ">"
 * after it.
 */
#include "qiv/qivbase/xml_element_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string_view>

#include "qiv/platform/platform_test_util.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

// "dummy" is the last entry, so it is the index for any name not listed: "unknown" comes back as
// 4. "/custtextlbl" is listed with its slash because an end tag's name keeps the "/".
constexpr std::u16string_view kNames[] = {u"posxy", u"caption", u"layer", u"/custtextlbl",
                                          u"dummy"};

class XmlElementReaderTest : public ::testing::Test {
 protected:
  // The ofstream is a temporary, so it is flushed and closed at the end of its statement, before
  // Assign and Reset open the same file for reading. FFile is reused for every call, and the
  // second test closes it before each reopening.
  TTextFile& Open(const std::string& bytes) {
    const String name = FDir.File(u"e.xml");
    std::ofstream(StringToUtf8(name), std::ios::binary) << bytes;
    FFile.Assign(name);
    FFile.Reset();
    return FFile;
  }
  testutil::TempDir FDir;
  TTextFile FFile;
};

TEST_F(XmlElementReaderTest, ReadsEmptyElementsContentAndEndTags) {
  // Trace of the second tag: "Caption" is read, then its content up to the next ">" is "Hi
  // there</caption", which is cut at "</". The "\n" inside the unknown element's content survives
  // because characters are read one at a time, not by lines.
  TTextFile& f = Open(
      "junk <posxy x=1  y=2 /> <Caption>Hi there</caption>\n<layer val=3/>"
      "<unknown a=b>line 1\nline 2</unknown></custtextlbl>TAIL>rest");
  const struct {
    int32_t index;
    const char16_t* name;
    const char16_t* attributes;
    const char16_t* content;
    bool empty;
  } expected[] = {
      {0, u"posxy", u"x=1  y=2", u"", true},
      {1, u"Caption", u"", u"Hi there", false},  // names are looked up in lower case
      {2, u"layer", u"val=3", u"", true},
      {4, u"unknown", u"a=b", u"line 1\nline 2", false},
      // An end tag's "content" runs to the next ">" of the file.
      {3, u"/custtextlbl", u"", u"TAIL", false},
  };
  TXmlElement e;
  for (const auto& x : expected) {
    EXPECT_EQ(XmlReadElement(f, kNames, e), x.index);
    EXPECT_EQ(e.Name, x.name);
    EXPECT_EQ(e.Attributes, x.attributes);
    EXPECT_EQ(e.Content, x.content);
    EXPECT_EQ(e.IsEmpty, x.empty);
  }
  // The end tag's content read stopped just past "TAIL>", so the rest of the line is left for line
  // reading.
  EXPECT_EQ(f.ReadLn(), u"rest");
  // No "<" remains, so the reader returns -1.
  EXPECT_EQ(XmlReadElement(f, kNames, e), -1);
}

TEST_F(XmlElementReaderTest, TheFileEndingBeforeATagIsCompleteGivesMinusOne) {
  // The first two texts have no "<". The last two never reach ">", even with the "/" of an empty
  // element already written.
  for (const char* text : {"", "no tags here", "<posxy x=1", "<posxy x=1 /"}) {
    TXmlElement e;
    EXPECT_EQ(XmlReadElement(Open(text), kNames, e), -1) << text;
    FFile.Close();
  }
  // The last end tag of a file needs no ">" after it.
  TXmlElement e;
  // The content read after this end tag hits the end of the file with no ">". That is accepted,
  // and the name still maps to index 3.
  EXPECT_EQ(XmlReadElement(Open("</custtextlbl>"), kNames, e), 3);
}

}  // namespace
}  // namespace qiv
