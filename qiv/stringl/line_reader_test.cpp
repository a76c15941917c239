/*
 * Checks ReadLnString's position bookkeeping and each line-end mode by reading one mixed text to
 * its end.
 */
#include "qiv/stringl/line_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace qiv {
namespace {

std::vector<String> ReadAll(const String& text, int32_t mode) {
  std::vector<String> lines;
  int32_t pos = 1;
  bool atEnd = false;
  while (!atEnd && lines.size() < 100) lines.push_back(ReadLnString(text, pos, atEnd, mode));
  return lines;
}

TEST(ReadLnString, PositionAndEnd) {
  const String text = u"ab\tc\r\nd";
  int32_t pos = 1;
  bool atEnd = true;
  EXPECT_EQ(ReadLnString(text, pos, atEnd, 4), u"abc");
  // The LF at position 6 follows the CR, ends the line and is consumed, so the next read starts at
  // 7.
  EXPECT_EQ(pos, 7);
  EXPECT_FALSE(atEnd);
  EXPECT_EQ(ReadLnString(text, pos, atEnd, 4), u"d");
  EXPECT_TRUE(atEnd);
  EXPECT_EQ(pos, 8);
  EXPECT_EQ(ReadLnString(text, pos, atEnd, 4), u"");
  EXPECT_TRUE(atEnd);

  pos = -3;  // below 1 counts as 1
  EXPECT_EQ(ReadLnString(text, pos, atEnd, 0), u"abc");
  pos = 1000;
  EXPECT_EQ(ReadLnString(text, pos, atEnd, 0), u"");
  EXPECT_TRUE(atEnd);
}

TEST(ReadLnString, LineEndModes) {
  const String text = u"a\r\nb\n\rc\rd\ne";
  EXPECT_EQ(ReadAll(text, 0), (std::vector<String>{u"a", u"b", u"cd", u"e"}));
  EXPECT_EQ(ReadAll(text, 1), (std::vector<String>{u"a", u"b", u"c", u"de"}));
  // Mode 2 ends a line at each CR and at each LF, so every two-character pair also yields an empty
  // line.
  EXPECT_EQ(ReadAll(text, 2), (std::vector<String>{u"a", u"", u"b", u"", u"c", u"d", u"e"}));
  EXPECT_EQ(ReadAll(text, 3), (std::vector<String>{u"ab", u"cde"}));
  EXPECT_EQ(ReadAll(text, 4), (std::vector<String>{u"a", u"bcde"}));
  EXPECT_EQ(ReadAll(text, 9), (std::vector<String>{u"abcde"}));
  EXPECT_EQ(ReadAll(u"", 0), (std::vector<String>{u""}));
}

}  // namespace
}  // namespace qiv
