/*
 * Checks TextLineCoords on a text mixing LF, CR LF and a lone CR, including positions on line ends
 * and one past the end, rejected positions, the empty text and a trailing CR.
 */
#include "qiv/stringl/text_coords.h"

#include <gtest/gtest.h>

namespace qiv {
namespace {

TEST(TextLineCoords, LinesColumnsAndLineEnds) {
  // Lines are "ab" (ending in LF), "cd" (CR LF), "ef" (CR) and "g"; the text is 11 long.
  const String text = u"ab\ncd\r\nef\rg";
  struct {
    int32_t position, line, column;
  } cases[] = {
      {1, 1, 1}, {3, 1, 3},  {4, 2, 1},  {6, 2, 3},  {7, 2, 4},  // the LF of CR LF
      {8, 3, 1}, {10, 3, 3}, {11, 4, 1}, {12, 4, 2},             // one past the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    int32_t line = -1, column = -1;
    EXPECT_TRUE(TextLineCoords(text, c.position, line, column));
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(column, c.column);
  }
  // 13 is two past the end, so it is rejected like 0 and negatives.
  for (const int32_t bad : {0, -5, 13}) {
    int32_t line = -1, column = -1;
    EXPECT_FALSE(TextLineCoords(text, bad, line, column));
    EXPECT_EQ(line, 0);
    EXPECT_EQ(column, 0);
  }
  int32_t line = 0, column = 0;
  EXPECT_TRUE(TextLineCoords(u"", 1, line, column));
  EXPECT_EQ(line, 1);
  EXPECT_TRUE(TextLineCoords(u"\r", 2, line, column));  // a CR at the very end
  EXPECT_EQ(line, 2);
}

}  // namespace
}  // namespace qiv
