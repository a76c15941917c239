#include "qiv/stringl/hex_escapes.h"

#include <gtest/gtest.h>

namespace qiv {
namespace {

TEST(ProcessHexChars, Escapes) {
  struct Case {
    String text, expected;
  } cases[] = {
      {u"x\\#41y\\\\z", u"xAy\\z"},
      {u"\\#4z!", String(1, Char(4)) + u"!"},  // both characters consumed
      {u"\\# 9.", String(1, Char(9)) + u"."},  // a leading blank is skipped
      {u"\\#$7", String(1, Char(7))},          // a "$" in front is skipped
      {u"\\#ff", u"\u00ff"},
      {u"\\#zz", String(1, Char(0))},
      {u"a\\#4", String(u"a") + Char(4)},  // only what is there at the end
      {u"a\\#", String(u"a") + Char(0)},
      {u"a\\", u"a\\"},  // a last backslash stays
      {u"\\n\\t", u"\\n\\t"},
      {u"\\\\#41", u"\\#41"},  // the scan resumes after the second backslash
  };
  for (const Case& c : cases) EXPECT_EQ(ProcessHexChars(c.text), c.expected);
}

}  // namespace
}  // namespace qiv
