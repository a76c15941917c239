#include "qiv/stringl/quoted_names.h"

#include <gtest/gtest.h>

#include <vector>

namespace qiv {
namespace {

// Feeds text to ParseQuotedName until a name is complete, then starts anew.
std::vector<String> Names(const String& text, TQuotedStrState& state) {
  std::vector<String> names;
  String name;
  state = TQuotedStrState::vsStart;
  for (const Char c : text) {
    if (ParseQuotedName(c, u'"', name, state)) {
      names.push_back(name);
      name.clear();
      state = TQuotedStrState::vsStart;
    }
  }
  if (!name.empty()) names.push_back(name);
  return names;
}

TEST(ParseQuotedName, PlainAndQuotedNames) {
  TQuotedStrState state;
  EXPECT_EQ(Names(u"  alpha \"b c\" \"say \"\"hi\"\"\"\tx\"y ", state),
            (std::vector<String>{u"alpha", u"b c", u"say \"hi\"", u"x\"y"}));
  EXPECT_EQ(state, TQuotedStrState::vsStart);
  // What the state tells at the end of the input.
  Names(u"last", state);
  EXPECT_EQ(state, TQuotedStrState::vsNormal);
  Names(u"\"closed\"", state);
  EXPECT_EQ(state, TQuotedStrState::vsQuote);
  Names(u"\"open", state);
  EXPECT_EQ(state, TQuotedStrState::vs1stQuote);

  // vsEnd holds until the caller resets it.
  String name = u"n";
  state = TQuotedStrState::vsEnd;
  EXPECT_TRUE(ParseQuotedName(u'x', u'"', name, state));
  EXPECT_EQ(name, u"n");
}

TEST(ExtractParam, FieldsQuotesAndDefaults) {
  const String text = u" a ; \"b; \"\"c\"\"\" ;; \"\" ;  d e  ";
  struct {
    int32_t index;
    String expected;
  } cases[] = {
      {0, u"a"},   {1, u"b; \"c\""}, {2, u"default"},  {3, u""},
      {4, u"d e"}, {5, u"default"},  {-1, u"default"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(ExtractParam(text, c.index, u';', u'"', u"default"), c.expected);
  }
  EXPECT_EQ(ExtractParam(u"x,'a,b',y", 1, u',', u'\'', u""), u"a,b");
  EXPECT_EQ(ExtractParam(u"\"unclosed, b", 0, u',', u'"', u"-"), u"unclosed, b");
  // Quote equal to the delimiter: plain splitting.
  EXPECT_EQ(ExtractParam(u"a,b", 1, u',', u',', u""), u"b");
  EXPECT_EQ(ExtractParam(u"", 0, u',', u'"', u"none"), u"none");
}

}  // namespace
}  // namespace qiv
