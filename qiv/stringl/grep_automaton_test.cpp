#include "qiv/stringl/grep_automaton.h"

#include <gtest/gtest.h>

#include <bitset>
#include <random>

#include "qiv/platform/text.h"
#include "qiv/stringl/grep.h"

namespace qiv {
namespace {

// A component with StopOnError off, compiled with pattern.
struct Compiled {
  Compiled(const String& pattern, bool ignoreCase) : g(nullptr) {
    g.SetStopOnError(false);
    g.SetIgnoreCase(ignoreCase);
    g.SetRegExp(pattern);
  }
  TGrep g;
};

// The automaton's answer for text, checked to be the same on the byte path
// wherever the text fits in bytes.
bool Contains(const TGrepAutomaton& a, const String& text) {
  const bool wide = a.Contains(text.data(), text.size());
  bool bytes = true;
  std::vector<uint8_t> narrow;
  for (Char c : text) {
    if (c > 255) bytes = false;
    narrow.push_back(static_cast<uint8_t>(c));
  }
  if (bytes) {
    EXPECT_EQ(a.Contains(narrow.data(), narrow.size()), wide) << StringToUtf8(text);
  }
  return wide;
}

TEST(TGrepAutomaton, Answers) {
  const struct {
    const char16_t* pattern;
    const char16_t* text;
    bool ignoreCase;
    bool found;
  } cases[] = {
      {u"needle", u"a needle here", false, true},
      {u"needle", u"a needl", false, false},
      {u"NEEDLE", u"a NeEdLe", true, true},
      {u"[A-Z]x", u"AX", true, true},  // the set is folded, and the text too
      {u"^the", u"the end", false, true},
      {u"^the", u"at the", false, false},
      {u"dog$", u"hot dog", false, true},
      {u"dog$", u"dogs", false, false},
      {u"^$", u"", false, true},
      {u"^$", u"x", false, false},
      {u"^", u"x", false, true},
      {u"()$", u"x", false, true},
      {u"()*", u"", false, true},     // an empty group repeated is "." repeated
      {u"a()+", u"a", false, false},  // ... so "()+" needs a character
      {u"qu[a-z]*k f", u"the quick fox", false, true},
      {u"qu[a-z]*k f", u"quick  fox", false, false},
      {u"a(bc)*d", u"abcbcd", false, true},
      {u"a(bc)*d", u"abcbd", false, false},
      {u"a(bc)+d", u"ad", false, false},
      {u"a(bc)?d", u"abcd", false, true},
      {u"a(bc)?d", u"abcbcd", false, false},
      {u"a?b?c?$", u"zzz", false, true},  // every element left out, at the end
      {u"^a?b?c", u"bc", false, true},
      {u"^a?b?c", u"xc", false, false},
      {u"x.y", u"x\u20ACy", false, true},
      {u"[^a]", u"\u20AC", false, false},  // above 255: no set holds it
      {u"\u20AC+$", u"a\u20AC\u20AC", false, true},
      {u"colou?r", u"colr", false, false},
      {u"l.bel v", u"a label vanishes", false, true},
  };
  for (const auto& c : cases) {
    const Compiled p(c.pattern, c.ignoreCase);
    ASSERT_TRUE(p.g.Automaton().Usable()) << StringToUtf8(c.pattern);
    EXPECT_EQ(Contains(p.g.Automaton(), c.text), c.found)
        << StringToUtf8(c.pattern) << " on " << StringToUtf8(c.text);
  }
}

TEST(TGrepAutomaton, MoreThan64PositionsIsNotUsable) {
  const String run(64, u'x');
  EXPECT_TRUE(Compiled(run, false).g.Automaton().Usable());
  Compiled p(run + u"x", false);
  EXPECT_FALSE(p.g.Automaton().Usable());
  int32_t pos = 0;
  EXPECT_TRUE(p.g.MatchString(u"a" + run + u"x", pos));  // the walk still answers
  EXPECT_EQ(pos, 2);
}

// Random patterns of every token kind against random texts over a small
// alphabet: the automaton says what MatchString says, from start 1 and from
// later starts, with and without IgnoreCase.
TEST(TGrepAutomaton, AgreesWithTheWalk) {
  std::mt19937 rng(5);
  const String alphabet = u"abAB.*+?[]^-()$\\\u20AC";
  const char16_t* const pieces[] = {u"a*", u"a?",    u"A+",     u".*",        u".?",    u"a",
                                    u"b",  u"[ab]*", u"(ab)*",  u"(ab)?",     u"(aa)+", u"$",
                                    u"^",  u"[^a]+", u"\u20AC", u"(\u20ACa)*"};
  for (int round = 0; round < 40000; ++round) {
    String pattern, text;
    if (round % 2 == 0) {
      for (int i = rng() % 10; i > 0; --i) pattern += alphabet[rng() % alphabet.size()];
    } else {
      for (int i = 1 + rng() % 6; i > 0; --i) pattern += pieces[rng() % std::size(pieces)];
    }
    for (int i = rng() % 16; i > 0; --i) text += u"aabAB\u20AC"[rng() % 6];
    Compiled p(pattern, rng() % 2 == 0);
    TGrep& g = p.g;
    const int32_t from = static_cast<int32_t>(1 + (rng() % 4 == 0 ? rng() % (text.size() + 2) : 0));
    const std::string what = StringToUtf8(pattern) + " on " + StringToUtf8(text) + " from " +
                             std::to_string(from) + (g.IgnoreCase() ? " -i" : "");
    g.SetSearchStartPos(from);
    int32_t pos = 0;
    detail::ForceGrepWalk(true);
    const bool walk = g.MatchString(text, pos);
    detail::ForceGrepWalk(false);
    // Starts past the end, "^" from a later start and a lone "x*" get
    // MatchString's own answers; the automaton is not asked there.
    if (static_cast<size_t>(from) > text.size() + 1) continue;
    if (g.GetRegExpToken(1).Action == TGrepTokenAct::taBol && from > 1) continue;
    if (g.NrOfRegExpTokens() == 1 && g.GetRegExpToken(1).Action == TGrepTokenAct::taMult0) continue;
    const String rest = text.substr(std::min<size_t>(text.size(), static_cast<size_t>(from - 1)));
    ASSERT_EQ(Contains(g.Automaton(), rest), walk) << what;
    // Before its first start character a text holds no match.
    std::bitset<256> starts;
    if (g.Automaton().StartChars(starts)) {
      size_t first = 0;
      while (first < rest.size() && !(rest[first] < 256 && starts[rest[first]])) ++first;
      ASSERT_EQ(Contains(g.Automaton(), rest.substr(first)), walk) << what << " from a start";
    }
    // A pattern that takes no character above 127 may be given UTF-8 bytes.
    if (g.Automaton().AsciiOnly()) {
      const std::string utf8 = StringToUtf8(rest);
      ASSERT_EQ(g.Automaton().Contains(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size()),
                walk)
          << what << " as UTF-8";
    }
  }
}

}  // namespace
}  // namespace qiv
