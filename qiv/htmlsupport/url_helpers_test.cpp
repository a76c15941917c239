#include "qiv/htmlsupport/url_helpers.h"

#include <gtest/gtest.h>

#include "qiv/platform/text.h"

namespace qiv {
namespace {

TEST(URLEncode, EscapesTheReservedSetOnly) {
  EXPECT_EQ(URLEncode(u"a b&c"), u"a%20b%26c");
  EXPECT_EQ(URLEncode(u"it's"), u"it's");
  EXPECT_EQ(URLEncode(u"!*();:@&=+$,/?%#[]"),
            u"%21%2A%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D");
  EXPECT_EQ(URLEncode(u"\u00E9~-_.\u20AC"), u"\u00E9~-_.\u20AC");
}

TEST(URLDecode, DecodesTwiceAndKeepsBrokenEscapes) {
  const struct {
    String in, out;
  } cases[] = {
      {u"a%20b%zz%4", u"a b%zz%4"},
      {u"%252F", u"/"},
      {u"%2541", u"A"},
      {u"a+b", u"a+b"},
      {u"%e9%C3", u"\u00E9\u00C3"},
      {u"%", u"%"},
      {u"%4", u"%4"},
      {u"%41", u"A"},
      {u"", u""},
      {u"%25%32%35", u"%"},  // first pass gives "%25", the second "%"
  };
  // The input goes to the failure message as UTF-8, so a failing row names its case.
  for (const auto& c : cases) EXPECT_EQ(URLDecode(c.in), c.out) << StringToUtf8(c.in);
  const String text = u"x y/z?&=\u00E9%";
  // The round trip holds because after the first pass no "%" is followed by two hexadecimal
  // digits; a text containing "%41" would come back as "A".
  EXPECT_EQ(URLDecode(URLEncode(text)), text);
}

TEST(ExtractHTTPPath, KeepsTheDirectoryPart) {
  const struct {
    String in, out;
  } cases[] = {
      {u"http://host/dir/page.html", u"host/dir/"},
      {u"http://host/", u"host/"},
      {u"HTTP://Host/Dir/x", u"Host/Dir/"},
      {u"https://host/a/b", u"https://host/a/"},
      {u"http://host", u""},
      {u"host", u""},
      {u"", u""},
      {u"/", u"/"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtractHTTPPath(c.in), c.out) << StringToUtf8(c.in);
}

}  // namespace
}  // namespace qiv
