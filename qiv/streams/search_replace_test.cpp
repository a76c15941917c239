/*
 * Tests SearchAndReplace with a table of cases and two scenarios. Each case fills a memory stream,
 * replaces into a fresh stream, and compares both the returned count and the whole written text.
 * The scenarios check that unknown modifiers reach the event once per occurrence and that both
 * streams' positions are respected. They also cover the in-place case, where one stream is both
 * source and target.
 */
#include "qiv/streams/search_replace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qiv/platform/text.h"
#include "qiv/streams/stream_text.h"

namespace qiv {
namespace {

// The text is written as 8-bit bytes and the stream rewound, because SearchAndReplace reads from
// the source's current position.
void Fill(TMemoryStream& s, const String& text) {
  WriteStringStream(s, text);
  s.SetPosition(0);
}

// Rewinds first, since SearchAndReplace leaves the target at the end of what it wrote.
String TextOf(TMemoryStream& s) {
  s.SetPosition(0);
  return StreamAsString(s);
}

struct ReplaceCase {
  const char* name;
  String text, search, replace;
  bool ignoreCase;
  int32_t first, max;
  String modifiers;
  String expected;
  int32_t count;
};

TEST(SearchAndReplace, Cases) {
  // In "no overlap, no rescan", "aaaa" yields two "aa" matches and the written "a" is never
  // searched again, so the result is "aa". In "range", first 2 and max 2 skip the first x and stop
  // after the third. "case" passes first 0 and max -1, which count as 1 and all.
  const ReplaceCase cases[] = {
      {"all", u"a-a-a", u"a", u"bb", false, 1, 0, u"", u"bb-bb-bb", 3},
      {"no overlap, no rescan", u"aaaa", u"aa", u"a", false, 1, 0, u"", u"aa", 2},
      {"case", u"Cat cat CAT", u"cat", u"dog", false, 0, -1, u"", u"Cat dog CAT", 1},
      {"ignore case", u"Cat cat CAT", u"CAT", u"dog", true, 1, 0, u"", u"dog dog dog", 3},
      {"keepcase", u"Cat cat CAT", u"cat", u"dog", true, 1, 0, u" KeepCase ", u"Dog dog DOG", 3},
      {"range", u"1x2x3x4x", u"x", u"_", false, 2, 2, u"", u"1x2_3_4x", 2},
      {"upper then lower wins", u"ab", u"b", u"Zz", false, 1, 0, u"upper;;lower", u"azz", 1},
      {"empty search", u"abc", u"", u"x", false, 1, 0, u"", u"abc", 0},
      {"not found", u"abc", u"d", u"x", false, 1, 0, u"", u"abc", 0},
      {"8-bit text", U("caf\u00e9 CAF\u00c9"), U("\u00e9"), u"e", false, 1, 0, u"",
       U("cafe CAF\u00c9"), 1},
  };
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryStream in;
    Fill(in, c.text);
    TMemoryStream out;
    EXPECT_EQ(SearchAndReplace(in, out, c.search, c.replace, c.ignoreCase, c.first, c.max,
                               c.modifiers, nullptr),
              c.count);
    EXPECT_EQ(TextOf(out), c.expected);
  }
}

TEST(SearchAndReplace, UnknownModifiersGoToTheEventPerOccurrence) {
  TMemoryStream in;
  Fill(in, u"x=?, y=?");
  TMemoryStream out;
  std::vector<String> commands;
  int n = 0;
  // Modifiers run in order: this handler turns "v" into "v1", then "upper" gives "V1", leaving the
  // digit as it is.
  auto number = [&](const String& command, String& substring) {
    commands.push_back(command);
    substring += IntToStr(++n);
  };
  EXPECT_EQ(SearchAndReplace(in, out, u"?", u"v", false, 1, 0, u"Number; upper", number), 2);
  EXPECT_EQ(TextOf(out), u"x=V1, y=V2");
  EXPECT_EQ(commands, (std::vector<String>{u"Number", u"Number"}));
  // Without a handler unknown commands are ignored.
  TMemoryStream in2;
  Fill(in2, u"?");
  TMemoryStream out2;
  EXPECT_EQ(SearchAndReplace(in2, out2, u"?", u"v", false, 1, 0, u"number", nullptr), 1);
  EXPECT_EQ(TextOf(out2), u"v");
}

TEST(SearchAndReplace, WorksFromThePositionsAndInPlace) {
  TMemoryStream in;
  Fill(in, u"aa|aa");
  // Position 3 skips "aa|", so only the last two a's are read and replaced.
  in.SetPosition(3);
  TMemoryStream out;
  Fill(out, u"head:");
  // The target is at its end, so the replaced text is appended after "head:".
  out.Seek(0, TSeekOrigin::soEnd);
  EXPECT_EQ(SearchAndReplace(in, out, u"a", u"b", false, 1, 0, u"", nullptr), 2);
  EXPECT_EQ(TextOf(out), u"head:bb");
  EXPECT_EQ(in.Position(), in.Size());

  // The same stream as source and target: replaced in place and truncated.
  TMemoryStream both;
  Fill(both, u"keep|long long");
  // Position 5 leaves "keep|" untouched; the 9 characters "long long" become the 3 of "s s", and
  // truncation removes the old bytes after them.
  both.SetPosition(5);
  EXPECT_EQ(SearchAndReplace(both, both, u"long", u"s", false, 1, 0, u"", nullptr), 2);
  EXPECT_EQ(TextOf(both), u"keep|s s");
}

}  // namespace
}  // namespace qiv
