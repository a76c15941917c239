/*
 * Tests for the uuencode functions and the line decoder: fixed encodings, a round trip over many
 * lengths and byte values, the file forms the decoder accepts, the problems TryUUDecodeStr
 * reports, and line-by-line decoding that stops at the end line.
 */
#include "qiv/stringl/uu_coding.h"

#include <gtest/gtest.h>

#include "qiv/platform/text.h"

namespace qiv {
namespace {

// Wraps BytesToString so that a std::string of bytes can be compared with decoded results, which
// hold each byte as one character.
String Bytes(const std::string& s) {
  return BytesToString(s);
}

TEST(UUEncodeStr, KnownVectors) {
  EXPECT_EQ(UUEncodeStr(u""), u"`\n");
  // "Cat" is three bytes, so its line starts with "#" (32 + 3) and holds one group of four
  // characters.
  EXPECT_EQ(UUEncodeStr(u"Cat"), u"#0V%T\n`\n");
  EXPECT_EQ(UUEncodeStr(u"http://www.wikipedia.org\r\n"),
            u"::'1T<#HO+W=W=RYW:6MI<&5D:6$N;W)G#0H`\n`\n");
  // 100 zero bytes make lines of 45, 45 and 10 bytes: length characters "M" (32 + 45) and "*" (32
  // + 10), followed by 60 (15 groups of 4) and 16 (4 groups, the last one padded) "`" characters.
  const String zeros = UUEncodeStr(String(100, u'\0'));
  EXPECT_EQ(zeros, u"M" + String(60, u'`') + u"\nM" + String(60, u'`') + u"\n*" + String(16, u'`') +
                       u"\n`\n");
  // Only the low 8 bits of a character are data.
  EXPECT_EQ(UUEncodeStr(u"\u0143at"), UUEncodeStr(u"Cat"));
}

TEST(UUDecodeStr, RoundTripOfEveryLengthAndByte) {
  String data;
  // Data lengths run from 1 to 300, crossing several 45-byte line boundaries; since 37 is odd,
  // every 256 consecutive values of i give every byte value.
  for (int i = 0; i < 300; ++i) {
    data.push_back(static_cast<Char>((i * 37 + 11) & 0xFF));
    ASSERT_EQ(UUDecodeStr(UUEncodeStr(data)), data) << i;
  }
}

// In the blank-zero case, "!" asks for one byte, the four blanks decode to zero, "xyz" is ignored,
// and the line " " has length zero and ends the data; in the last case decoding stops at the end
// line, so the second copy is never read.
TEST(UUDecodeStr, AcceptsFilesBodiesAndBothZeroForms) {
  EXPECT_EQ(UUDecodeStr(u"From: someone\r\n\r\nbegin 644 cat.txt\r\n#0V%T\r\n`\r\nend\r\n"),
            u"Cat");
  EXPECT_EQ(UUDecodeStr(u"#0V%T"), u"Cat");  // a body without its closing lines
  // Blanks for zero, extra characters after the groups ignored.
  EXPECT_EQ(UUDecodeStr(u"!    xyz\n \n"), Bytes(std::string(1, '\0')));
  EXPECT_EQ(UUDecodeStr(u"#0V%T\nend\n#0V%T\n"), u"Cat");
}

TEST(TryUUDecodeStr, ReportsMalformedInput) {
  struct {
    String text;
    bool wholeFile;
    String problem;
  } cases[] = {
      {u"#0V%T\n`\nend\n", true, u"no begin line"},
      {u"begin 644 x\n#0V%T\n", true, u"no end line"},
      {u"begin 644 x\n#0V%T\n`\ntrailing\nend\n", true, u"no end line"},
      {u"begin 644 x\n#0V\n`\nend\n", true, u"line 2: shorter than its length character says"},
      {u"a\nbegin 644 x\n#0v%T\n", false, u"line 3: character outside the uuencode alphabet"},
      {u"#0V%T\n\tx\n", false, u"line 2: not a uuencoded line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.text));
    String data = u"old", problem;
    EXPECT_FALSE(TryUUDecodeStr(c.text, c.wholeFile, data, problem));
    EXPECT_EQ(problem, c.problem);
    // Without wholeFile the same texts are malformed for UUDecodeStr too, which then returns "".
    if (!c.wholeFile) {
      EXPECT_EQ(UUDecodeStr(c.text), u"");
    }
  }
  String data, problem;
  // An empty line between the zero line and "end", and blanks after "end", still make a complete
  // file.
  EXPECT_TRUE(TryUUDecodeStr(u"begin 644 x\n#0V%T\n`\n\nend  \n", true, data, problem));
  EXPECT_EQ(data, u"Cat");
  EXPECT_EQ(problem, u"");
}

// The line decoder as a stream reader uses it: lines of bytes with CR LF,
// bytes appended as they come, nothing taken after the end line.
TEST(TUULineDecoder, DecodesLineByLineAndStopsAtTheEnd) {
  // Each line keeps its final CR to show that it is ignored; Complete stays false after the zero
  // line because needEnd still waits for "end".
  TUULineDecoder decoder(true, true);
  std::string data;
  for (const char* line : {"From: x\r", "begin 644 cat.txt\r", "#0V%T\r", "`\r"}) {
    ASSERT_TRUE(decoder.AddLine(line, data));
    EXPECT_FALSE(decoder.Complete());
  }
  EXPECT_EQ(data, "Cat");
  ASSERT_TRUE(decoder.AddLine("end\r", data));
  EXPECT_TRUE(decoder.Complete());
  // Once the decoder is complete, further lines succeed but add no bytes.
  EXPECT_TRUE(decoder.AddLine("#0V%T", data));
  EXPECT_EQ(data, "Cat");
  EXPECT_TRUE(decoder.Finish());

  // cut never sees a zero line or an end line, so Finish reports the missing end line.
  TUULineDecoder cut(true, true);
  ASSERT_TRUE(cut.AddLine("begin 644 x", data));
  ASSERT_TRUE(cut.AddLine("#0V%T", data));
  EXPECT_FALSE(cut.Finish());
  EXPECT_EQ(cut.Problem(), u"no end line");

  TUULineDecoder bad(false, false);
  // The length character "#" asks for 3 bytes, which need a full group of four characters, but
  // only two follow.
  EXPECT_FALSE(bad.AddLine("#0V", data));
  EXPECT_EQ(bad.Problem(), u"line 1: shorter than its length character says");
  EXPECT_FALSE(bad.AddLine("#0V%T", data));  // stays failed
}

}  // namespace
}  // namespace qiv
