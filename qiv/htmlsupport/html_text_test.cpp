/*
 * Checks the word counts and the tag state left behind by CountWordsHTML over a table of cases,
 * one of them continuing a tag from an earlier call. It also checks that the global WordSeps is
 * read anew on each call.
 */
#include "qiv/htmlsupport/html_text.h"

#include <gtest/gtest.h>

#include "qiv/stringl/words_and_tokens.h"

namespace qiv {
namespace {

TEST(CountWordsHTML, CountsWordsOutsideTags) {
  const struct {
    String text;
    bool skipNumbers;
    bool insideBefore;
    int32_t words;
    bool insideAfter;
  } cases[] = {
      {u"<p class=x>hello world</p> ", false, false, 2, false},
      {u"<a href", false, false, 0, true},
      {u"=x>one two ", false, true, 2, false},  // continues a tag from the last call
      {u"12 ab 3c ", true, false, 1, false},
      {u"12 ab 3c ", false, false, 3, false},
      {u"ab<i>cd ", false, false, 2, false},
      {u"a b c ", false, false, 0, false},
      {u"tail", false, false, 0, false},  // no separator after the word
      {u"\u00FC\u00DFber \u4E2D\u6587 ", false, false, 2, false},
  };
  for (const auto& c : cases) {
    bool inside = c.insideBefore;
    // inside starts as insideBefore and must come out as insideAfter, as in a line-by-line scan.
    EXPECT_EQ(CountWordsHTML(c.text, c.skipNumbers, inside), c.words);
    EXPECT_EQ(inside, c.insideAfter);
  }
}

TEST(CountWordsHTML, ReadsWordSepsOnEveryCall) {
  const TCharSet saved = WordSeps;
  bool inside = false;
  // With "x" a separator, "abxcd" splits into two words; restoring the saved set makes it one word
  // again and leaves other tests unaffected.
  WordSeps.set('x');
  EXPECT_EQ(CountWordsHTML(u"abxcd ", false, inside), 2);
  WordSeps = saved;
  EXPECT_EQ(CountWordsHTML(u"abxcd ", false, inside), 1);
}

}  // namespace
}  // namespace qiv
