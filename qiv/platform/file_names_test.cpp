/*
 * Tests the mapping between file-name bytes and text in both directions: fixed cases check the
 * decoding and its exact inverse, a seeded random sweep checks the round trip through strings and
 * paths, and unpaired surrogates outside the escape range must become U+FFFD's UTF-8.
 */
#include "qiv/platform/file_names.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace qiv {
namespace {

TEST(FileNames, DecodesUtf8AndEscapesEveryOtherByte) {
  struct Case {
    std::string bytes;
    String text;
  };
  const Case cases[] = {
      {"plain.txt", u"plain.txt"},
      {"caf\xc3\xa9.txt", u"caf\u00e9.txt"},
      {"caf\xe9.txt", u"caf\xdce9.txt"},
      {"caf\xe8.txt", u"caf\xdce8.txt"},
      {"caf\xef\xbf\xbd.txt", u"caf\ufffd.txt"},
      {"d\xff", u"d\xdcff"},
      {"\xed\xb2\x80", u"\xdced\xdcb2\xdc80"},  // U+DC80 written as UTF-8 is no valid name text
      {"\xc0\xaf", u"\xdcc0\xdcaf"},            // overlong '/'
      {"\xf0\x9f\x98\x80", u"\U0001F600"},
      {"\xe2\x82", u"\xdce2\xdc82"},  // cut sequence
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileNameToString(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(StringToFileName(c.text), c.bytes) << c.bytes;
    // The flag must be true exactly when the text holds an escape; the valid bytes of U+FFFD
    // decode to a real character, not an escape.
    EXPECT_EQ(HasEscapedBytes(c.text),
              c.text.find_first_of(u"\xdc80\xdce9\xdce8\xdcff\xdced\xdcc0\xdce2") != String::npos);
  }
}

TEST(FileNames, EveryByteStringSurvivesTheRoundTrip) {
  std::mt19937 gen(7);
  for (int n = 0; n < 20000; ++n) {
    std::string bytes(gen() % 12, '\0');
    // About one byte in four is forced into 0x80..0xFF, so malformed sequences come up often.
    for (char& b : bytes) b = static_cast<char>(gen() % 4 == 0 ? 0x80 + gen() % 0x80 : gen() % 256);
    ASSERT_EQ(StringToFileName(FileNameToString(bytes)), bytes);
    ASSERT_EQ(PathToString(StringToPath(FileNameToString(bytes))), FileNameToString(bytes));
  }
}

TEST(FileNames, SurrogatesNoNameDecodesToBecomeTheReplacement) {
  EXPECT_EQ(StringToFileName(String(1, Char(0xD800))), "\xef\xbf\xbd");
  // 0xDC7F lies just below the escape range U+DC80..U+DCFF, so it stands for no byte.
  EXPECT_EQ(StringToFileName(String(1, Char(0xDC7F))), "\xef\xbf\xbd");
}

}  // namespace
}  // namespace qiv
