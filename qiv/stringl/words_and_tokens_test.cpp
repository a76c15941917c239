/*
 * Tests the default WordSeps and a run-time change to it, word counting and extraction (including
 * positions outside the text and characters above 255), field extraction with one- and
 * two-character delimiters, and both Tokenize forms, including the 100-token limit and escaping.
 */
#include "qiv/stringl/words_and_tokens.h"

#include <gtest/gtest.h>

namespace qiv {
namespace {

TEST(WordSeps, InitialMembers) {
  const String members = String(1, Char(0)) + u"\n\r \"#%'()*+,-./:;<=>[\\]{}";
  TCharSet expected;
  for (Char c : members) expected.set(c);
  EXPECT_EQ(DefaultWordSeps(), expected);
  // WordSeps must still equal the default here; this holds because the test that changes it
  // restores it.
  EXPECT_EQ(WordSeps, expected);
}

TEST(Words, CountWords) {
  EXPECT_EQ(CountWords(u"ab cd"), 1);  // the last word has no separator after it
  EXPECT_EQ(CountWords(u"ab cd "), 2);
  // Single-letter words are never counted.
  EXPECT_EQ(CountWords(u"a b c "), 0);
  // ",", ";" and "." end "one", "two" and the run holding three, a tab and four, which counts as
  // one word.
  EXPECT_EQ(CountWords(u"one,two;three\tfour."), 3);  // a tab does not separate
  EXPECT_EQ(CountWords(u""), 0);
}

TEST(Words, WordSepsCanBeChangedAtRunTime) {
  const TCharSet saved = WordSeps;
  WordSeps.set(u'!');
  // With "!" added, "ab" and "cd" are each ended by a separator.
  EXPECT_EQ(CountWords(u"ab!cd!"), 2);
  EXPECT_EQ(ExtractWordFromString(u"ab!cd", 4), u"cd");
  // Restores the set, which other tests and the rest of the process read.
  WordSeps = saved;
  // Without "!" the text has no separator, so no run is ever ended.
  EXPECT_EQ(CountWords(u"ab!cd!"), 0);
}

TEST(Words, ExtractWordFromString) {
  struct Case {
    String text;
    int32_t position;
    String word;
    int32_t start, end;
  } cases[] = {
      {u"hello big world", 6, u" ", 6, 6},
      {u"hello big world", 8, u"big", 7, 9},
      {u"hello big world", 1, u"hello", 1, 5},
      {u"hello big world", 15, u"world", 11, 15},
      {u"hello", 0, u"", 0, 0},
      {u"hello", 6, u"", 0, 0},
      {u"a\u20acb c", 2, u"a\u20acb", 1, 3},  // above 255: never a separator
  };
  // Positions 0 and 6 lie outside "hello"; in the last case the character above 255 joins its
  // neighbours in one word.
  for (const Case& c : cases) {
    int32_t start = -1;
    int32_t end = -1;
    EXPECT_EQ(ExtractWordFromString(c.text, c.position, start, end), c.word);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(ExtractWordFromString(c.text, c.position), c.word);
  }
}

TEST(Fields, ExtractSubString) {
  struct Case {
    String text;
    int32_t index;
    String delimiter, expected;
  } cases[] = {
      {u"a,b,,d", 0, u",", u"a"}, {u"a,b,,d", 1, u",", u"b"},   {u"a,b,,d", 2, u",", u""},
      {u"a,b,,d", 3, u",", u"d"}, {u"a,b,,d", 4, u",", u""},    {u"a,b,,d", -1, u",", u""},
      {u",a", 0, u",", u""},      {u"a,", 1, u",", u""},        {u"x::y::z", 2, u"::", u"z"},
      {u"x::y", 1, u"::", u"y"},  {u"", 0, u",", u""},          {u"abc", 0, u"", u""},
      {u"abc", 0, u",", u"abc"},  {u"aXYbXYc", 1, u"XY", u"b"},
  };
  // In "a,b,,d", field 2 lies between adjacent commas and field 4 does not exist; both give "".
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractSubString(c.text, c.index, c.delimiter), c.expected) << "index " << c.index;
  }
}

TEST(Tokenize, SplitsAtTheDelimiter) {
  // tokens starts with a stale entry to show that Tokenize clears it.
  TStrArray tokens{u"stale"};
  EXPECT_EQ(Tokenize(u"a;b;c", u";", tokens), 3);
  EXPECT_EQ(tokens, (TStrArray{u"a", u"b", u"c"}));
  EXPECT_EQ(Tokenize(u"abc", u";", tokens), 1);
  EXPECT_EQ(tokens, TStrArray{u"abc"});
  EXPECT_EQ(Tokenize(u"", u";", tokens), 1);
  EXPECT_EQ(tokens, TStrArray{u""});
  // Delimiters at both ends give empty first and last tokens.
  EXPECT_EQ(Tokenize(u";x;", u";", tokens), 3);
  EXPECT_EQ(tokens, (TStrArray{u"", u"x", u""}));
  EXPECT_EQ(Tokenize(u"a<>b", u"<>", tokens), 2);
  EXPECT_EQ(tokens, (TStrArray{u"a", u"b"}));
  EXPECT_EQ(Tokenize(u"a;b", u"", tokens), 1);
}

TEST(Tokenize, AtMostOneHundredTokens) {
  // The text holds 151 "t" and 150 ";". 99 tokens are cut off, leaving 52 "t" and 51 ";", 103
  // characters, in the 100th.
  String text = u"t";
  for (int i = 0; i < 150; ++i) text += u";t";
  TStrArray tokens;
  ASSERT_EQ(Tokenize(text, u";", tokens), 100);
  ASSERT_EQ(tokens.size(), 100u);
  EXPECT_EQ(tokens[98], u"t");
  EXPECT_EQ(tokens[99].size(), 52u * 2 - 1);  // the remainder, delimiters included
}

TEST(Tokenize, EscapedDelimiters) {
  struct Case {
    String text;
    TStrArray expected;
  } cases[] = {
      {u"a\\;b;c", {u"a;b", u"c"}},
      // An escaped escape still protects the delimiter; both replacements then
      // apply in turn.
      {u"a\\\\;b", {u"a;b"}},
      {u"a\\\\b;c", {u"a\\b", u"c"}},
      {u";\\;", {u"", u";"}},
      {u"x;;y", {u"x", u"", u"y"}},
  };
  // In the case of a semicolon, an escape and a semicolon, the first delimiter has nothing before
  // it in its token, so it splits, while the second is escaped; "x;;y" shows that an empty token
  // is kept.
  for (const Case& c : cases) {
    TStrArray tokens;
    EXPECT_EQ(Tokenize(c.text, u";", u'\\', tokens), static_cast<int32_t>(c.expected.size()));
    EXPECT_EQ(tokens, c.expected);
  }
}

}  // namespace
}  // namespace qiv
