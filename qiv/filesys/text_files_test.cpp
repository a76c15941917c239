#include "qiv/filesys/text_files.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "qiv/filesys/filesys_test_util.h"
#include "qiv/platform/exceptions.h"

namespace qiv {
namespace {

using testutil::ReadFile;
using testutil::TempDir;
using testutil::WriteFile;

TEST(TextFiles, ClassifiesByFirstBytes) {
  const std::pair<std::string, TTextfileType> cases[] = {
      {"", TTextfileType::tftUnknown},
      {"\xFF\xFE", TTextfileType::tftUnicode4_le},  // the zero fill completes the mark
      {std::string("\xFF\xFE\x41\x00", 4), TTextfileType::tftUnicode_le},
      {std::string("\xFF\xFE\x00\x00", 4), TTextfileType::tftUnicode4_le},
      {std::string("\x00\x00\xFE\xFF", 4), TTextfileType::tftUnicode4_be},
      {"\xFE\xFFxx", TTextfileType::tftUnicode_be},
      {"\xEF\xBB\xBFtext", TTextfileType::tftUTF8},
      {"{\\rtf1", TTextfileType::tftRTF},
      {"plain", TTextfileType::tftUnknown},
  };
  TempDir tmp;
  for (const auto& [bytes, expected] : cases) {
    WriteFile(tmp.File(u"f"), bytes);
    EXPECT_EQ(CheckTextFileType(tmp.File(u"f")), expected) << bytes;
  }
  EXPECT_THROW(CheckTextFileType(tmp.File(u"missing")), EInOutError);
}

TEST(TextFiles, SearchesCountLineContents) {
  TempDir tmp;
  WriteFile(tmp.File(u"f"), "abc\r\nxyzFoo\nfoo\n");
  EXPECT_EQ(DetectStringInFile(tmp.File(u"f"), u"foo", true, 7), 7);
  EXPECT_EQ(DetectStringInFile(tmp.File(u"f"), u"foo", true, 6), 0);
  EXPECT_EQ(DetectStringInFile(tmp.File(u"f"), u"foo", false, 100), 10);
  EXPECT_EQ(DetectStringInFile(tmp.File(u"f"), u"", false, 100), 0);

  WriteFile(tmp.File(u"g"), "first\nThe \xC4rger here\n");  // Windows-1252 text
  String line;
  EXPECT_EQ(FindFirstMatchInTextFile(tmp.File(u"g"), u"\u00e4RGER", true, line), 5);
  EXPECT_EQ(line, u"The \u00c4rger here");
  EXPECT_EQ(FindFirstMatchInTextFile(tmp.File(u"g"), u"\u00e4RGER", false, line), 0);
  EXPECT_EQ(line, u"");
  EXPECT_THROW(DetectStringInFile(tmp.File(u"missing"), u"x", false, 9), EInOutError);
  EXPECT_THROW(FindFirstMatchInTextFile(tmp.File(u"missing"), u"x", false, line), EInOutError);
}

TEST(TextFiles, AppendAndCount) {
  TempDir tmp;
  const String name = tmp.File(u"log.txt");
  AppendToTextFile(name, u"one");
  TStringList more;
  more.Add(u"two");
  more.Add(u"three");
  AppendToTextFile(name, more);
  EXPECT_EQ(ReadFile(name), "one\ntwo\nthree\n");
  EXPECT_EQ(CountLinesInTextFile(name), 3);

  WriteFile(name, "a\r\nb\rc");  // last line without line end
  TTextFile f(name);
  EXPECT_EQ(CountLinesInTextFile(f), 3);
  EXPECT_EQ(f.ReadLn(), u"a");  // left open at the start
  f.Close();
  WriteFile(name, "");
  EXPECT_EQ(CountLinesInTextFile(name), 0);
  EXPECT_THROW(CountLinesInTextFile(tmp.File(u"missing")), EInOutError);
}

TEST(TextFiles, ReadsWords) {
  TempDir tmp;
  WriteFile(tmp.File(u"w"), "  alpha\tbeta\r\n\x01gamma");
  TTextFile f(tmp.File(u"w"));
  f.Reset();
  for (const char16_t* expected : {u"alpha", u"beta", u"gamma", u"", u""}) {
    EXPECT_EQ(ReadNextWordInTextFile(f), expected);
  }
}

}  // namespace
}  // namespace qiv
