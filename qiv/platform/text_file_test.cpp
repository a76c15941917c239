/*
 * Checks the text file type on real files in a per-test temporary directory: line-end handling,
 * end-of-file and end-of-line states, conversion through the 8-bit code page, locale-independent
 * number formatting, appending, reading integers line by line, and the error codes raised for
 * misuse. Each test writes raw bytes with Make or opens the file through Rewrite or Append. It
 * then reads or writes through the file object and compares the bytes on disk with Contents after
 * Close. Make and Contents both use the fixed name t.txt, so they refer to the file that the test
 * opened.
 */
#include "qiv/platform/text_file.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <iterator>

#include "qiv/platform/platform_test_util.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

// Each test gets its own TempDir, so t.txt never carries over between tests.
class TextFileTest : public ::testing::Test {
 protected:
  String Make(const std::string& bytes) {
    const String name = FDir.File(u"t.txt");
    // The stream is binary, so the bytes land on disk unchanged with no newline translation. The
    // unnamed stream closes at the end of the statement, so the file is complete before a reader
    // opens it.
    std::ofstream(StringToUtf8(name), std::ios::binary) << bytes;
    return name;
  }
  std::string Contents() {
    std::ifstream in(StringToUtf8(FDir.File(u"t.txt")), std::ios::binary);
    // Reads the whole file as raw bytes, so line ends and code-page bytes can be compared exactly.
    return {std::istreambuf_iterator<char>(in), {}};
  }
  testutil::TempDir FDir;
};

TEST_F(TextFileTest, ReadsAllThreeLineEndStyles) {
  // Mixes LF, CRLF, a lone CR and a last line with no terminator; a CR followed by LF must count
  // as one line end, not two.
  TTextFile f(Make("lf\ncrlf\r\ncr\rlast"));
  f.Reset();
  std::vector<String> lines;
  while (!f.Eof()) lines.push_back(f.ReadLn());
  EXPECT_EQ(lines, (std::vector<String>{u"lf", u"crlf", u"cr", u"last"}));
  EXPECT_EQ(f.ReadLn(), u"");  // past the end: empty, no error
}

TEST_F(TextFileTest, EofIsTrueAtTheEndAndForEmptyFiles) {
  TTextFile f(Make("x\n"));
  f.Reset();
  EXPECT_FALSE(f.Eof());
  f.ReadLn();
  // After the only line has been read, Eof and Eoln are both true with nothing left.
  EXPECT_TRUE(f.Eof());
  EXPECT_TRUE(f.Eoln());
  Char c = 0;
  // Reading a character at the end gives Char 26 instead of raising an error.
  f.Read(c);
  EXPECT_EQ(c, Char{26});
  TTextFile empty(Make(""));
  empty.Reset();
  EXPECT_TRUE(empty.Eof());
}

TEST_F(TextFileTest, ConvertsThroughTheCodePage) {
  TTextFile f(FDir.File(u"t.txt"));
  f.Rewrite();
  // U+20AC and U+00E4 exist in the code page, but U+4E2D does not and is written as '?'.
  f.WriteLn(String{0x20AC, 0xE4, 0x4E2D});
  f.Close();
  EXPECT_EQ(Contents(), "\x80\xE4?\n");
  f.Reset();
  Char c;
  f.Read(c);
  EXPECT_EQ(c, Char{0x20AC});
  // The '?' comes back as a literal question mark, so the lost character cannot be recovered.
  EXPECT_EQ(f.ReadLn(), String{0xE4} + u"?");
}

TEST_F(TextFileTest, WritesNumbersIndependentOfLocale) {
  // Saves the current numeric locale so it can be restored. The expected text must be the same
  // whether or not the decimal-comma locale exists.
  const std::string old = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  TTextFile f(FDir.File(u"t.txt"));
  f.Rewrite();
  f.Write(int64_t{42}, 5);
  f.Write(u'|');
  f.Write(-7);
  f.Write(u'|');
  // Width 8 with 2 decimals gives fixed notation, right-aligned: "    3.14".
  f.Write(3.14159, 8, 2);
  f.Write(u'|');
  f.Write(-0.5, 0, 3);
  f.Write(u'|');
  f.Write(150.0, 10);
  f.Write(u'|');
  f.Write(-0.00125, 12);
  f.WriteLn();
  // With 0 decimals, 2.5 is written as "2".
  f.WriteLn(2.5, 0, 0);
  f.WriteLn(u'c');
  f.Close();
  // Restored before the check so that a failed expectation cannot leave the changed locale behind
  // for later tests.
  std::setlocale(LC_NUMERIC, old.c_str());
  EXPECT_EQ(Contents(), "   42|-7|    3.14|-0.500| 1.5E+0002|-1.250E-0003\n2\nc\n");
}

TEST_F(TextFileTest, AppendAddsAtTheEnd) {
  Make("one\n");
  TTextFile f(FDir.File(u"t.txt"));
  // Append keeps the existing "one\n" and writes after it.
  f.Append();
  f.WriteLn(u"two");
  f.Close();
  EXPECT_EQ(Contents(), "one\ntwo\n");
}

TEST_F(TextFileTest, ReadsIntegersLineByLine) {
  // Covers leading spaces, trailing text, an empty line, CRLF, '$' hex and a line with no number.
  TTextFile f(Make("  12 rest of line\n\n-7\r\n$1F\nabc\n"));
  f.Reset();
  int32_t v = 0;
  // Reads 12 and discards the rest of that line.
  f.ReadLn(v);
  EXPECT_EQ(v, 12);
  f.ReadLn(v);  // skips the empty line before the number
  EXPECT_EQ(v, -7);
  f.ReadLn(v);
  EXPECT_EQ(v, 31);
  try {
    f.ReadLn(v);
    FAIL() << "read a number from letters";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode(), 106);
    EXPECT_EQ(e.Message(), u"Invalid numeric input: \"" + f.FileName() + u"\"");
  }
  // A failed read leaves the target variable unchanged.
  EXPECT_EQ(v, 31);
  // Skips the "abc" line so the next read starts at the end of the file.
  f.ReadLn();
  EXPECT_THROW(f.ReadLn(v), EInOutError);  // at the end no number stands there either
}

TEST_F(TextFileTest, FailuresRaiseInOutErrorNamingTheFile) {
  const String missing = FDir.File(u"missing.txt");
  TTextFile f(missing);
  try {
    f.Reset();
    FAIL() << "opened a missing file";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode(), 2);
    EXPECT_EQ(e.Message(), u"File not found: \"" + missing + u"\"");
  }
  // Each misuse case is paired with the error code it must raise.
  const struct {
    const char* name;
    int32_t code;
    void (*action)(TTextFile&);
  } cases[] = {
      {"read while closed", 103, [](TTextFile& t) { t.ReadLn(); }},
      {"write while reading", 105, [](TTextFile& t) { t.Reset(), t.Write(u"x"); }},
      {"read while writing", 104, [](TTextFile& t) { t.Rewrite(), t.ReadLn(); }},
      {"unassigned", 102, [](TTextFile& t) { t.Assign(u""), t.Reset(); }},
      {"directory", EISDIR,
       [](TTextFile& t) { t.Assign(ExtractFilePath(t.FileName())), t.Reset(); }},
  };
  // Created before the loop so that only the misuse itself can make a case fail, never a missing
  // file.
  Make("data\n");
  for (const auto& c : cases) {
    // A fresh file object for each case, so no open mode carries over from the previous case.
    TTextFile t(FDir.File(u"t.txt"));
    try {
      c.action(t);
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.ErrorCode(), c.code) << c.name;
      // Every message quotes the file name.
      EXPECT_NE(e.Message().find(u"\""), String::npos) << c.name;
    }
  }
}

}  // namespace
}  // namespace qiv
