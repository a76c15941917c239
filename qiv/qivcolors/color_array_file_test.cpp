/*
 * Tests the color array's text file form: the header and color line parsers on their own, then
 * StoreOnFile, LoadFromFile and the open-file reader and writer working together through temporary
 * files. Each file test builds Numbered arrays, whose notification counts show how often Changed
 * ran, and checks exact file bytes through the binary helpers ReadFile and WriteFile. The cases
 * cover clamped ranges, short and oversized files, indexes outside the array, malformed headers,
 * unreadable paths, and two arrays stored one after another in one file.
 */
#include "qiv/qivcolors/color_array_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qiv/platform/platform_test_util.h"
#include "qiv/platform/text.h"
#include "qiv/platform/text_file.h"
#include "qiv/qivcolors/color_array.h"
#include "qiv/qivcolors/colors_test_util.h"

namespace qiv {
namespace {

std::string ReadFile(const String& name) {
  // Binary mode keeps the file's line ends as written, so the expected text checks them byte for
  // byte.
  std::ifstream in(StringToUtf8(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const String& name, const std::string& bytes) {
  // The temporary stream is flushed and closed at the end of the statement, before the caller
  // loads the file.
  std::ofstream(StringToUtf8(name), std::ios::binary) << bytes;
}

// A 10-entry array holding 1..10 as colors, counting its notifications.
struct Numbered : testutil::CountedColorArray {
  Numbered() : CountedColorArray({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {}
};

TEST(ColorFileLines, HeaderNeedsTwoIntegers) {
  struct Case {
    const char* line;
    bool ok;
    int32_t first, last;
  } const cases[] = {
      {"1 1000", true, 1, 1000},
      {"  -3\t+5 and more", true, -3, 5},
      {"-2147483648 2147483647", true, INT32_MIN, INT32_MAX},
      {"3 5\r", true, 3, 5},  // a stray carriage return ends the number like a blank
      {"1", false, 0, 0},
      {"", false, 0, 0},
      {"a 2", false, 0, 0},
      {"1x 2", false, 0, 0},
      {"1 2x", false, 0, 0},
      {"1 - 2", false, 0, 0},
      {"2147483648 1", false, 0, 0},
      {"1 99999999999999999999", false, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t first = 0, last = 0;
    // A failing case expects first and last to stay 0, showing that a rejected line leaves the
    // outputs untouched even when its first number parsed.
    EXPECT_EQ(detail::ParseColorFileHeader(Utf8ToString(c.line), first, last), c.ok) << c.line;
    EXPECT_EQ(first, c.first) << c.line;
    EXPECT_EQ(last, c.last) << c.line;
  }
}

TEST(ColorFileLines, ColorLinesReadHexadecimalPrefixes) {
  struct Case {
    const char* line;
    TColor expected;
  } const cases[] = {
      {"00FF0000", 0x00FF0000},
      {"   00ff00", 0x00FF00},
      {"$FF", 0xFF},
      {"  $FF", 0},  // a "$" counts only as the line's first character
      {"$ FF", 0},
      {"ff zz", 0xFF},
      {"", 0},
      {"xyz", 0},
      {"FF00000F", static_cast<TColor>(0xFF00000F)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(detail::ParseColorFileLine(Utf8ToString(c.line)), c.expected) << c.line;
}

TEST(ColorArrayFile, StoresAPartAndLoadsItBackResized) {
  testutil::TempDir dir;
  const String name = dir.File(u"part.col");
  Numbered src;
  src.a.SetColorElem(4, 0x00FF0000);
  ASSERT_TRUE(src.a.StoreOnFile(3, 5, name));
  // The header holds the requested range, and each entry is written as eight upper-case
  // hexadecimal digits followed by a line feed.
  EXPECT_EQ(ReadFile(name), "3 5\n00000003\n00FF0000\n00000005\n");

  Numbered dst;
  ASSERT_TRUE(dst.a.LoadFromFile(name, true));
  // Loading with AdjustSize resizes the ten-entry array to the header's last index, 5; entries 1
  // and 2 keep their old values because the file starts at 3.
  EXPECT_EQ(dst.Colors(), (std::vector<TColor>{1, 2, 3, 0x00FF0000, 5}));
  // The resize, each of the three entries, and the end of reading.
  EXPECT_EQ(dst.changes, 5);
}

TEST(ColorArrayFile, StoreClampsTheRangeAndRoundTrips) {
  testutil::TempDir dir;
  const String name = dir.File(u"all.col");
  Numbered src;
  ASSERT_TRUE(src.a.StoreOnFile(99, -4, name));  // exchanged, then limited to 1..10
  // StoreOnFile(99, -4) exchanges the bounds to -4..99 and limits them to 1..10, so the header
  // reads "1 10".
  EXPECT_EQ(ReadFile(name).substr(0, 5), "1 10\n");
  TColorArray back(nullptr);
  ASSERT_TRUE(back.LoadFromFile(name, true));
  EXPECT_TRUE(back.IsEqual(&src.a));

  TColorArray rainbow(nullptr);
  // A full 1000-entry rainbow array must round-trip as well.
  ASSERT_TRUE(rainbow.StoreOnFile(1, 1000, name));
  ASSERT_TRUE(back.LoadFromFile(name, true));
  EXPECT_TRUE(back.IsEqual(&rainbow));
}

TEST(ColorArrayFile, LoadHandlesShortAndOversizedFiles) {
  testutil::TempDir dir;
  const String name = dir.File(u"c.col");

  // Indexes 1 to 10 announced, four lines given: the rest read as black.
  WriteFile(name, "1 10\r\nFF\r\n$ee\r\n  dd\r\n");
  Numbered shortFile;
  EXPECT_TRUE(shortFile.a.LoadFromFile(name, false));
  // "$ee" loses its leading "$" and "  dd" its leading blanks; entries 4 to 10 become black
  // because the file ends after three color lines.
  EXPECT_EQ(shortFile.Colors(), (std::vector<TColor>{0xFF, 0xEE, 0xDD, 0, 0, 0, 0, 0, 0, 0}));

  // More than the array holds without AdjustSize: no entry changes, but the
  // reader still notifies.
  WriteFile(name, "1 11\nFF\n");
  Numbered tooMany;
  EXPECT_FALSE(tooMany.a.LoadFromFile(name, false));
  EXPECT_EQ(tooMany.Colors(), Numbered().Colors());
  // Without AdjustSize the size stays 10, below the announced 11, so the reader returns false
  // before reading any color line but calls Changed once.
  EXPECT_EQ(tooMany.changes, 1);

  // Indexes outside the array are read and dropped.
  WriteFile(name, "-1 3\nAA\nBB\nCC\nDD\nEE\n");
  Numbered outside;
  EXPECT_TRUE(outside.a.LoadFromFile(name, false));
  EXPECT_EQ(outside.a.GetColorElem(1), 0xCC);
  EXPECT_EQ(outside.a.GetColorElem(3), 0xEE);
  // The header "-1 3" keeps only indexes 1 to 3: AA and BB at -1 and 0 are dropped, CC, DD and EE
  // land in entries 1 to 3, and entry 4 keeps its 4.
  EXPECT_EQ(outside.a.GetColorElem(4), 4);
}

TEST(ColorArrayFile, MalformedOrMissingFilesLeaveTheArrayAlone) {
  testutil::TempDir dir;
  const String name = dir.File(u"bad.col");
  for (const char* content : {"", "colors\n00FF0000\n", "5\n00FF0000\n", "1 x\nFF\n"}) {
    WriteFile(name, content);
    Numbered n;
    // Each content fails at the header: empty, no integer, a single integer, or a second field
    // that is not a number.
    EXPECT_FALSE(n.a.LoadFromFile(name, true)) << content;
    EXPECT_EQ(n.Colors(), Numbered().Colors()) << content;
    EXPECT_EQ(n.changes, 0) << content;
  }
  Numbered n;
  EXPECT_FALSE(n.a.LoadFromFile(dir.File(u"missing.col"), true));
  EXPECT_FALSE(n.a.LoadFromFile(dir.Path(), true));  // a directory cannot be read
  // Neither a file in a missing directory nor the directory itself can be written, and StoreOnFile
  // returns false rather than raising.
  EXPECT_FALSE(n.a.StoreOnFile(1, 10, dir.File(u"no/such/dir.col")));
  EXPECT_FALSE(n.a.StoreOnFile(1, 10, dir.Path()));
  EXPECT_EQ(n.Colors(), Numbered().Colors());
  EXPECT_EQ(n.changes, 0);
}

TEST(ColorArrayFile, ReadingAnOpenFileStopsAfterItsEntries) {
  testutil::TempDir dir;
  const String name = dir.File(u"two.col");
  Numbered first, second;
  second.a.Fill(0xABCDEF);
  {
    TTextFile f(name);
    f.Rewrite();
    EXPECT_TRUE(first.a.WriteToOpenTextFile(f, 2, 4));
    EXPECT_TRUE(second.a.WriteToOpenTextFile(f, 1, 10));
    f.WriteLn(u"trailer");
    f.Close();
  }
  TTextFile f(name);
  f.Reset();
  TColorArray a(nullptr), b(nullptr);
  // Each read consumes the header and exactly last - first + 1 color lines, so the second reader
  // starts on the second header and the trailer is left for ReadLn.
  EXPECT_TRUE(a.ReadFromOpenTextFile(f, true));
  EXPECT_TRUE(b.ReadFromOpenTextFile(f, true));
  EXPECT_EQ(f.ReadLn(), u"trailer");
  // With AdjustSize the first array is resized to the header's last index 4, not to the three
  // entries written.
  EXPECT_EQ(a.Size(), 4);
  EXPECT_EQ(a.GetColorElem(2), 2);
  EXPECT_EQ(a.GetColorElem(4), 4);
  EXPECT_TRUE(b.IsEqual(&second.a));
}

}  // namespace
}  // namespace qiv
