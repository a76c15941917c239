/*
 * Exercises the text-file helpers on files written into a TempDir. It checks classification by
 * leading bytes, the position rules of both searches, appending and line counting, and word
 * reading. It also checks that every helper refuses FIFOs, devices and directories with the
 * expected error code, and that names whose bytes are not UTF-8 reach the right file.
 */
#include "qiv/filesys/text_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "qiv/filesys/filesys_test_util.h"
#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_names.h"

namespace qiv {
namespace {

using testutil::ReadFile;
using testutil::TempDir;
using testutil::WriteFile;

TEST(TextFiles, ClassifiesByFirstBytes) {
  // FF FE alone becomes UTF-32 LE because missing bytes count as zero; with a non-zero third byte
  // the same mark is UTF-16 LE.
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
  // A name that does not exist is rejected by the regular-file check before any open.
  EXPECT_THROW(CheckTextFileType(tmp.File(u"missing")), EInOutError);
}

TEST(TextFiles, SearchesCountLineContents) {
  TempDir tmp;
  WriteFile(tmp.File(u"f"), "abc\r\nxyzFoo\nfoo\n");
  // Case folded, "foo" starts at character 7 of "abc" + "xyzfoo" (the CR LF is not counted), so a
  // limit of 7 finds it and a limit of 6 does not.
  EXPECT_EQ(DetectStringInFile(tmp.File(u"f"), u"foo", true, 7), 7);
  EXPECT_EQ(DetectStringInFile(tmp.File(u"f"), u"foo", true, 6), 0);
  // Case-sensitive, the match is the "foo" on the third line: 3 + 6 + 1 = 10.
  EXPECT_EQ(DetectStringInFile(tmp.File(u"f"), u"foo", false, 100), 10);
  EXPECT_EQ(DetectStringInFile(tmp.File(u"f"), u"", false, 100), 0);

  WriteFile(tmp.File(u"g"), "first\nThe \xC4rger here\n");  // Windows-1252 text
  String line;
  // \xC4 is read as Windows-1252 and folded together with the needle, so the match is at 5 and
  // Line keeps its original case.
  EXPECT_EQ(FindFirstMatchInTextFile(tmp.File(u"g"), u"\u00e4RGER", true, line), 5);
  EXPECT_EQ(line, u"The \u00c4rger here");
  // Without folding there is no match, and Line is cleared even though it held a value.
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
  // Each appended line ends in LF, and the file did not exist before the first call.
  EXPECT_EQ(ReadFile(name), "one\ntwo\nthree\n");
  EXPECT_EQ(CountLinesInTextFile(name), 3);

  WriteFile(name, "a\r\nb\rc");  // last line without line end
  TTextFile f(name);
  // CR LF, a lone CR and an unterminated last line each end a line.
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
  // The control character \x01 separates words like a blank; after the last word, every call
  // returns "".
  for (const char16_t* expected : {u"alpha", u"beta", u"gamma", u"", u""}) {
    EXPECT_EQ(ReadNextWordInTextFile(f), expected);
  }
}

// A FIFO would block every helper in open() and /dev/zero never ends: both
// must be refused before any byte is read, as a directory is.
TEST(TextFiles, RefuseWhatIsNotARegularFile) {
  TempDir tmp;
  const String fifo = tmp.File(u"fifo");
  ASSERT_EQ(::mkfifo(StringToFileName(fifo).c_str(), 0600), 0);
  String line;
  const std::pair<const char*, std::function<void(const String&)>> helpers[] = {
      {"CheckTextFileType", [](const String& n) { CheckTextFileType(n); }},
      {"DetectStringInFile", [](const String& n) { DetectStringInFile(n, u"x", false, 9); }},
      {"FindFirstMatchInTextFile",
       [&](const String& n) { FindFirstMatchInTextFile(n, u"x", false, line); }},
      {"CountLinesInTextFile", [](const String& n) { CountLinesInTextFile(n); }},
      {"CountLinesInTextFile(TTextFile)",
       [](const String& n) {
         TTextFile f(n);
         CountLinesInTextFile(f);
       }},
      {"AppendToTextFile", [](const String& n) { AppendToTextFile(n, u"x"); }},
  };
  // Every helper must throw EInOutError for each of these files: a directory with code EISDIR, the
  // FIFO and the device with EINVAL.
  const std::pair<String, int32_t> files[] = {
      {fifo, EINVAL}, {u"/dev/zero", EINVAL}, {tmp.Path(), EISDIR}};
  for (const auto& [what, call] : helpers) {
    for (const auto& [name, code] : files) {
      try {
        call(name);
        ADD_FAILURE() << what << " took " << StringToUtf8(name);
      } catch (const EInOutError& e) {
        EXPECT_EQ(e.ErrorCode(), code) << what << " " << e.what();
      }
    }
  }
}

// Names that are not UTF-8 reach the disk byte for byte: a look-alike whose
// name holds U+FFFD is not taken instead.
TEST(TextFiles, NamesAreBytes) {
  TempDir tmp;
  const std::string dir = StringToFileName(tmp.Path());
  // The two names differ only in their bytes: \xE9 alone is not UTF-8, while the other name holds
  // the UTF-8 form of U+FFFD.
  std::ofstream(dir + "/caf\xE9.txt", std::ios::binary) << "\xEF\xBB\xBFlatin\n";
  std::ofstream(dir + "/caf\xEF\xBF\xBD.txt", std::ios::binary) << "plain";
  const String name = FileNameToString(dir + "/caf\xE9.txt");
  EXPECT_EQ(CheckTextFileType(name), TTextfileType::tftUTF8);
  EXPECT_EQ(DetectStringInFile(name, u"latin", false, 99), 4);
  AppendToTextFile(name, u"more");
  EXPECT_EQ(CountLinesInTextFile(name), 2);
  std::ifstream lookAlike(dir + "/caf\xEF\xBF\xBD.txt", std::ios::binary);
  // The look-alike file was neither read nor appended to.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lookAlike), {}), "plain");
}

}  // namespace
}  // namespace qiv
