/*
 * Tests TGrep from compiling through matching: error codes and limits, the token layout of typical
 * patterns, the byte-exact listing, table-driven match results, and agreement with a plain
 * backtracking walk on random patterns. The Compiled helper turns errors into LastError values
 * rather than exceptions, so a bad pattern can be checked like any other. Reference re-walks the
 * compiled tokens through GetRegExpToken without memo or prefilters. The random test compares its
 * outcome with MatchString: whether a match is found, its start, its end, and every token's
 * ValidFrom.
 */
#include "qiv/stringl/grep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "qiv/platform/text.h"

namespace qiv {
namespace {

using Act = TGrepTokenAct;

// A component with StopOnError off, compiled with pattern.
struct Compiled {
  // Stop-on-error must be off before SetRegExp, because setting the pattern compiles it at once
  // and, with the default left on, a bad pattern raises (see
  // StopOnErrorRaisesTheComponentMessage).
  explicit Compiled(const String& pattern, bool ignoreCase = false) : g(nullptr) {
    g.SetStopOnError(false);
    g.SetIgnoreCase(ignoreCase);
    g.SetRegExp(pattern);
  }
  TGrep g;
};

// Each pattern is checked twice: through LastError after SetRegExp and through the return value of
// CompileRegExp, so both paths must report the same code; 0 means no error, and unclosed "[" or
// "(" at the end is not an error.
TEST(TGrepCompile, ErrorCodes) {
  const struct {
    const char16_t* pattern;
    int32_t code;
  } cases[] = {
      {u"*abc", 1},    {u"$", 1},        {u"+a", 1},   {u"ab^", 2}, {u"(a^)", 2},   {u"[a]^", 2},
      {u"ab$c", 3},    {u"[]", 4},       {u"[a^]", 5}, {u"a]", 6},  {u"[a-z]-", 7}, {u"[-a]", 7},
      {u"ab)", 8},     {u"(a))", 8},     {u"^*", 9},   {u"a**", 9}, {u"[a]*?", 9},  {u"(ab)+*", 9},
      {u"\\*abc", 0},  {u"[^]", 0},      {u"(a^", 2},  {u"a\\", 0}, {u"[ab", 0},    {u"(ab", 0},
      {u"\\#2Aa", 1},  {u"\\\\#2Aa", 0},  // a quoted backslash keeps "#2A" literal
      {u"(ab)-c*", 0}, {u"^a$", 0},
  };
  for (const auto& c : cases) {
    Compiled p(c.pattern);
    // The pattern goes into the failure message so a failing row can be told apart from the others
    // in the table.
    EXPECT_EQ(p.g.LastError(), c.code) << StringToUtf8(c.pattern);
    EXPECT_EQ(p.g.CompileRegExp(c.pattern), c.code) << StringToUtf8(c.pattern);
  }
}

// Only a "[" still open when the pattern ends counts; an escaped "[", a set opened inside an
// unclosed group, or a pattern that fails to compile leaves it false.
TEST(TGrepCompile, SetLeftOpenAtTheEnd) {
  const struct {
    const char16_t* pattern;
    bool open;
  } cases[] = {{u"[ab", true},   {u"x[", true},   {u"[^", true},   {u"[a-", true}, {u"[ab]", false},
               {u"\\[a", false}, {u"(a[", false}, {u"[a^]", false}};  // an error is no open set
  for (const auto& c : cases)
    EXPECT_EQ(Compiled(c.pattern).g.SetLeftOpen(), c.open) << StringToUtf8(c.pattern);
}

// 64 single-character tokens are the limit. For the second check, 63 dots plus "ab*" need 65
// tokens, because "a" and "b*" become separate tokens.
TEST(TGrepCompile, LimitsAreErrorsOfTheirOwn) {
  String many;
  for (int i = 0; i < 64; ++i) many += u".";
  EXPECT_EQ(Compiled(many).g.LastError(), 0);
  EXPECT_EQ(Compiled(many + u".").g.LastError(), kGrepErrTooManyTokens);
  // Splitting "ab*" off needs a token too.
  EXPECT_EQ(Compiled(many.substr(1) + u"ab*").g.LastError(), kGrepErrTooManyTokens);

  // 255 characters fit in one literal run and 256 do not. A group adds its characters to the run,
  // so "(x...x)(x)" joins into one run of 256, while a set of 510 characters is fine because it is
  // held as a table.
  const String run(255, u'x');
  EXPECT_EQ(Compiled(run).g.LastError(), 0);
  EXPECT_EQ(Compiled(run + u"x").g.LastError(), kGrepErrTooManyChars);
  EXPECT_EQ(Compiled(u"(" + run + u"x)").g.LastError(), kGrepErrTooManyChars);
  EXPECT_EQ(Compiled(u"(" + run + u")(x)").g.LastError(), kGrepErrTooManyChars);
  EXPECT_EQ(Compiled(u"[" + run + run + u"]").g.LastError(), 0);  // a set is a fixed table
  EXPECT_EQ(GrepErrorText(kGrepErrTooManyTokens), u"too many tokens (at most 64)");
  EXPECT_EQ(GrepErrorText(kGrepErrTooManyChars),
            u"more than 255 characters in a literal run or group");
  // An unknown error code yields an empty text rather than failing.
  EXPECT_EQ(GrepErrorText(12), u"");
}

// "abc*" splits into the literal "ab" (NumChars 2) and a zero-or-more token for "c". A literal's
// characters start at Params[1], as Reference's data() + 1 also assumes.
TEST(TGrepCompile, TokensOfTypicalPatterns) {
  Compiled star(u"abc*");
  ASSERT_EQ(star.g.NrOfRegExpTokens(), 2);
  EXPECT_EQ(star.g.GetRegExpToken(1).Action, Act::taNormal);
  EXPECT_EQ(star.g.GetRegExpToken(1).NumChars, 2);
  EXPECT_EQ(star.g.GetRegExpToken(2).Action, Act::taMult0);
  EXPECT_EQ(star.g.GetRegExpToken(2).NumChars, 1);
  EXPECT_EQ(star.g.GetRegExpToken(2).Params[1], u'c');

  Compiled group(u"(ab)+");
  ASSERT_EQ(group.g.NrOfRegExpTokens(), 1);
  EXPECT_EQ(group.g.GetRegExpToken(1).Action, Act::taMult1);
  EXPECT_EQ(group.g.GetRegExpToken(1).NumChars, 2);

  Compiled joined(u"(ab)(cd)");
  ASSERT_EQ(joined.g.NrOfRegExpTokens(), 1);
  EXPECT_EQ(joined.g.GetRegExpToken(1).NumChars, 4);
  EXPECT_EQ(joined.g.GetRegExpToken(1).Params[4], u'd');

  // A set's Params is a 256-entry table indexed by character code, "*" for members and a space
  // otherwise; negation is applied at compile time, so "[^0-9]" marks every code except the ten
  // digits.
  Compiled notDigit(u"[^0-9]");
  ASSERT_EQ(notDigit.g.NrOfRegExpTokens(), 1);
  const TGrepToken set = notDigit.g.GetRegExpToken(1);
  EXPECT_EQ(set.Action, Act::taSet);
  EXPECT_EQ(set.NumChars, -1);
  for (int c = 0; c < 256; ++c) EXPECT_EQ(set.Params[c], (c >= '0' && c <= '9') ? u' ' : u'*') << c;

  // A reversed range builds the same table as the forward one.
  EXPECT_EQ(Compiled(u"[z-a]").g.GetRegExpToken(1).Params,
            Compiled(u"[a-z]").g.GetRegExpToken(1).Params);
  // Members above 255 cannot be held; a range is cut at 255.
  const TGrepToken wide = Compiled(u"[\u20ACa\u00FE-\u0101]").g.GetRegExpToken(1);
  int members = 0;
  for (Char m : wide.Params) members += m == u'*';
  EXPECT_EQ(members, 3);

  // Out-of-range indexes are limited to the tokens in use.
  Compiled three(u"a.b*");
  ASSERT_EQ(three.g.NrOfRegExpTokens(), 3);
  EXPECT_EQ(three.g.GetRegExpToken(99).Action, Act::taMult0);
  EXPECT_EQ(three.g.GetRegExpToken(0).Action, Act::taNormal);
}

TEST(TGrepCompile, HexEscapesAndCase) {
  // A hex escape stands for its character during compiling, so the escaped character here acts as
  // a repetition on "a". With IgnoreCase on, "X\\#41" gives the required literal "xa", and a
  // one-digit escape at the end of the pattern still yields a character.
  EXPECT_EQ(Compiled(u"a\\#2A").g.GetRegExpToken(1).Action, Act::taMult0);
  EXPECT_EQ(Compiled(u"x\\#41").g.RequiredLiteral(), u"xA");
  EXPECT_EQ(Compiled(u"X\\#41", true).g.RequiredLiteral(), u"xa");
  EXPECT_EQ(Compiled(u"a\\#4").g.RequiredLiteral(), u"a\x04");  // short at the end

  // Setting IgnoreCase recompiles and never raises.
  TGrep g(nullptr);
  g.SetName(u"Finder");
  g.SetRegExp(u"ABC");
  g.SetIgnoreCase(true);
  EXPECT_EQ(g.RequiredLiteral(), u"abc");
  EXPECT_NO_THROW(g.SetIgnoreCase(false));
}

// The message names the component and gives the error text. The two tokens compiled before the
// failing character stay, and so does the pattern, with LastError 3.
TEST(TGrepCompile, StopOnErrorRaisesTheComponentMessage) {
  TComponent owner(nullptr);
  auto* g = new TGrep(&owner);
  g->SetName(u"Finder");
  EXPECT_TRUE(g->StopOnError());
  try {
    g->SetRegExp(u"ab$c");
    FAIL() << "no exception";
  } catch (const EQIVError& e) {
    EXPECT_NE(dynamic_cast<const EQIVStringlError*>(&e), nullptr);
    EXPECT_EQ(e.Message(),
              u"Component \"Finder\": error in regular expression - "
              u"no character allowed after end of line");
  }
  // The tokens before the error stay, and so does the pattern.
  EXPECT_EQ(g->NrOfRegExpTokens(), 2);
  EXPECT_EQ(g->RegExp(), u"ab$c");
  EXPECT_EQ(g->LastError(), 3);
  g->SetStopOnError(false);
  EXPECT_NO_THROW(g->SetRegExp(u"*"));
  EXPECT_EQ(g->LastError(), 1);
}

// PrintRegExp writes to a file, which is read back in binary so the expected strings compare byte
// for byte. Set members are listed in code order ("abcx" from "[xa-c]"), U+00E9 comes out as the
// single byte 0xE9, an unclosed "(ab" lists as a plain literal, and a compile error replaces "no
// errors" with its message.
TEST(TGrepListing, EveryKindByteForByte) {
  const auto dir = std::filesystem::temp_directory_path() / "qiv_grep_listing";
  std::filesystem::create_directories(dir);
  const auto file = dir / "list.txt";
  const String name = Utf8ToString(file.string());
  const auto listing = [&](const String& pattern) {
    Compiled(pattern).g.PrintRegExp(name);
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  EXPECT_EQ(listing(u"^ab.[xa-c]c*[0-2]+.?(de)*\u00E9$"),
            "    taBol: \n"
            " taNormal: ab\n"
            "taAnyByte: \n"
            "    taSet: abcx\n"
            "  taMult0: (string) c\n"
            "  taMult1: (set) 012\n"
            "   taOpti: (anychar) \n"
            "  taMult0: (string) de\n"
            " taNormal: \xE9\n"
            "    taEol: \n"
            "no errors\n");
  EXPECT_EQ(listing(u"x[q]?(ab"), " taNormal: x\n   taOpti: (set) q\n taNormal: ab\nno errors\n");
  EXPECT_EQ(listing(u"[]"), "    taSet: \nempty set\n");
  EXPECT_EQ(listing(u""), "no errors\n");
  std::filesystem::remove_all(dir);
}

// Positions are 1-based and inclusive; an empty match reports an end one below its start, as in
// "x*$" on "abc" giving 4..3.
struct MatchCase {
  const char16_t* pattern;
  const char16_t* text;
  bool ignoreCase;
  int32_t start;  // SearchStartPos
  bool found;
  int32_t matchStart, matchEnd;
};

TEST(TGrepMatch, Results) {
  const MatchCase cases[] = {
      {u"ABC", u"xabcx", true, 1, true, 2, 4},
      {u"ABC", u"xabcx", false, 1, false, 0, 0},
      {u"^ab", u"xab", false, 1, false, 0, 0},  // only position 1 is tried
      {u"^ab", u"abab", false, 3, false, 0, 0},
      {u"b.*", u"abcd", false, 1, true, 2, 4},
      {u".*", u"hello", false, 1, true, 1, 5},
      {u".*", u"", false, 1, true, 1, 0},
      {u"a*", u"xyz", false, 2, true, 1, 3},  // a lone "x*" spans the text
      {u"a*", u"xyz", false, 4, false, 0, 0},
      {u"ab", u"abab", false, 2, true, 3, 4},
      {u"a.c", u"xxabcx", false, 1, true, 3, 5},
      {u"a[0-9]*b", u"a12b", false, 1, true, 1, 4},
      {u"a[0-9]*", u"xa123", false, 1, true, 2, 5},  // greedy at the end
      {u"a[0-9]+", u"a", false, 1, false, 0, 0},
      {u"a[0-9]+", u"a7", false, 1, true, 1, 2},
      {u"(ab)*c", u"xababc", false, 1, true, 2, 6},
      {u"x(ab)*", u"xababa", false, 1, true, 1, 5},
      {u"ab*", u"a", false, 1, true, 1, 1},  // zero repetitions at the very end
      {u"x*$", u"abc", false, 1, true, 4, 3},
      {u"b*$", u"aab", false, 1, true, 3, 3},
      {u"a.", u"a", false, 1, false, 0, 0},  // "." needs a character
      {u"a.+", u"ab", false, 1, true, 1, 2},
      {u"colou?r", u"the color", false, 1, true, 5, 9},
      {u"colou?r", u"the colour", false, 1, true, 5, 10},
      {u"ab?", u"xa", false, 1, true, 2, 2},
      {u"a.?", u"xab", false, 1, true, 2, 3},
      {u"a(bc)?", u"abc", false, 1, true, 1, 3},
      {u"a.*b", u"aXbYb", false, 1, true, 1, 3},    // ".*" inside the pattern is lazy
      {u"a.*b.", u"aXbYbZ", false, 1, true, 1, 4},  // the lazy loop stops at the first b
      {u"[^a-z]", u"abc1", false, 1, true, 4, 4},
      {u"[^a-z]", u"ab\u20AC", false, 1, false, 0, 0},  // above 255: never a member
      {u"end$", u"the end", false, 1, true, 5, 7},
      {u"end$", u"ends", false, 1, false, 0, 0},
      {u"\\.\\*", u"a.*b", false, 1, true, 2, 3},
      {u"[A-Z]x", u"ax", true, 1, true, 1, 2},
      {u"\\#41", u"a", true, 1, true, 1, 1},
      {u"", u"abc", false, 2, true, 2, 1},   // an empty pattern matches the empty string
      {u"a", u"abc", false, 0, true, 1, 1},  // a start below 1 counts as 1
      {u"a", u"abc", false, 9, false, 0, 0},
      {u"\u20AC+", u"x\u20AC\u20AC", false, 1, true, 2, 3},
      // No alternation and no counted repetition: "|", "{" and "}" are literal.
      {u"(csv|txt)$", u"a.csv", false, 1, false, 0, 0},
      {u"(csv|txt)$", u"a.csv|txt", false, 1, true, 3, 9},
      {u"x{2}", u"xx", false, 1, false, 0, 0},
      {u"x{2}", u"ax{2}", false, 1, true, 2, 5},
  };
  for (const MatchCase& c : cases) {
    Compiled p(c.pattern, c.ignoreCase);
    p.g.SetSearchStartPos(c.start);
    int32_t pos = -1;
    const bool found = p.g.MatchString(c.text, pos);
    const std::string what = StringToUtf8(c.pattern) + " on " + StringToUtf8(c.text);
    EXPECT_EQ(found, c.found) << what;
    // Positions are compared only when both sides agree a match exists; a disagreement on found
    // has already been reported above.
    if (!found || !c.found) continue;
    EXPECT_EQ(pos, c.matchStart) << what;
    EXPECT_EQ(p.g.MatchStartPos(), c.matchStart) << what;
    EXPECT_EQ(p.g.MatchEndPos(), c.matchEnd) << what;
    EXPECT_EQ(p.g.SearchStartPos(), c.start) << what;
  }
}

// In "zza12xy" each token's ValidFrom is where it stood in the match found: "a" at 3, "[0-9]*" at
// 4, "x" at 6 and "." at 7.
TEST(TGrepMatch, ValidFromTracesTheMatch) {
  Compiled p(u"a[0-9]*x.");
  int32_t pos = 0;
  ASSERT_TRUE(p.g.MatchString(u"zza12xy", pos));
  EXPECT_EQ(p.g.GetRegExpToken(1).ValidFrom, 3);
  EXPECT_EQ(p.g.GetRegExpToken(2).ValidFrom, 4);
  EXPECT_EQ(p.g.GetRegExpToken(3).ValidFrom, 6);
  EXPECT_EQ(p.g.GetRegExpToken(4).ValidFrom, 7);
}

TEST(TGrepMatch, PathologicalPatternsFinish) {
  // Without remembering failures these take 2^n steps or more.
  String opt, lit;
  // Thirty "a?" then thirty "a" on thirty a's succeed only with every optional taking nothing,
  // ending at 30. On twenty-nine a's there is no match, and finding that out is what blows up
  // without the failure memo.
  for (int i = 0; i < 30; ++i) opt += u"a?", lit += u"a";
  Compiled p(opt + lit);
  int32_t pos = 0;
  EXPECT_TRUE(p.g.MatchString(lit, pos));
  EXPECT_EQ(p.g.MatchEndPos(), 30);
  EXPECT_FALSE(p.g.MatchString(lit.substr(1), pos));

  Compiled stars(u"a*a*a*a*a*a*a*a*a*a*a*a*b");
  const String as(20000, u'a');
  // Twenty thousand a's with no "b" make the twelve stacked loops retry every split of the run;
  // adding the "b" matches from the first start, so pos is 1.
  EXPECT_FALSE(stars.g.MatchString(as, pos));
  EXPECT_TRUE(stars.g.MatchString(as + u"b", pos));
  EXPECT_EQ(pos, 1);

  Compiled dots(u".*.*.*.*.*.*x.*y");
  EXPECT_FALSE(dots.g.MatchString(String(20000, u'x'), pos));
}

// The plain backtracking walk, without memo or prefilters: the reference the
// matcher's results are checked against.
struct Reference {
  const TGrep& g;
  const String& t;
  int32_t n, len, end = 0;
  // 66 entries cover tokens 1..64, indexed from 1, with room to spare.
  std::vector<int32_t> valid = std::vector<int32_t>(66, 0);  // ValidFrom by token

  TGrepToken Tok(int32_t k) const { return g.GetRegExpToken(k); }
  // Mirrors the element test: NumChars 0 is any character, a negative count reads the set table,
  // and a positive count compares the literal from Params[1].
  bool Elem(const TGrepToken& s, int32_t q) const {
    if (s.NumChars == 0) return q <= len;
    if (s.NumChars < 0) return q <= len && t[q - 1] < 256 && s.Params[t[q - 1]] == u'*';
    return q + s.NumChars - 1 <= len &&
           t.compare(q - 1, s.NumChars, s.Params.data() + 1, s.NumChars) == 0;
  }
  // Tests token k at p and records ValidFrom. At the last token it works out the end, with a
  // trailing repetition taking all it can. Otherwise it advances, trying the rest of the pattern
  // before each further repetition.
  bool Match(int32_t k, int32_t p) {
    const TGrepToken s = Tok(k);
    const int32_t l = s.NumChars > 0 ? s.NumChars : 1;
    bool ok = true;
    switch (s.Action) {
      case Act::taNormal:
        ok = p + s.NumChars - 1 <= len &&
             t.compare(p - 1, s.NumChars, s.Params.data() + 1, s.NumChars) == 0;
        break;
      case Act::taAnyByte:
        ok = p <= len;
        break;
      case Act::taEol:
        ok = p > len && k == n;
        break;
      case Act::taBol:
        ok = p == 1;
        break;
      case Act::taSet:
        ok = Elem(s, p);
        break;
      case Act::taMult0:
        ok = p <= len + 1;
        break;
      case Act::taMult1:
        ok = Elem(s, p);
        break;
      case Act::taOpti:
        break;
    }
    if (!ok) return false;
    valid[static_cast<size_t>(k)] = p;
    if (k == n) {
      int32_t q = p;
      switch (s.Action) {
        case Act::taNormal:
          end = p + s.NumChars - 1;
          break;
        case Act::taEol:
          end = len;
          break;
        case Act::taBol:
          end = 1;
          break;
        case Act::taOpti:
          // An optional any-character at the end cannot reach past the text, so its end is min(p,
          // len).
          end = s.NumChars == 0 ? std::min(p, len) : Elem(s, p) ? p + l - 1 : p - 1;
          break;
        case Act::taMult0:
        case Act::taMult1:
          if (s.Action == Act::taMult1) q += l;
          while (Elem(s, q)) q += l;
          end = s.NumChars == 0 ? len : q - 1;
          break;
        default:
          end = p;
      }
      return true;
    }
    switch (s.Action) {
      case Act::taNormal:
        return Match(k + 1, p + s.NumChars);
      case Act::taBol:
        return Match(k + 1, 1);
      case Act::taOpti:
        // The optional element is first skipped and only taken when the rest fails, the same order
        // as the matcher's.
        return Match(k + 1, p) || (Elem(s, p) && Match(k + 1, p + l));
      case Act::taMult0:
      case Act::taMult1: {
        int32_t q = s.Action == Act::taMult1 ? p + l : p;
        for (;; q += l) {
          if (Match(k + 1, q)) return true;
          if (!Elem(s, q)) return false;
        }
      }
      // Covers taAnyByte and taSet, which consume one character; taEol never gets here, since it
      // passes only as the last token.
      default:
        return Match(k + 1, p + 1);
    }
  }
};

TEST(TGrepMatch, AgreesWithThePlainWalk) {
  // Short random patterns over a small alphabet reach every token kind and
  // most of the branch orders; texts are short enough for the plain walk.
  // Every other round strings repetitions together over runs of "a", so
  // that walks come back to their branch points often enough to use the memo.
  std::mt19937 rng(11);
  const String alphabet = u"ab.*+?[]^-()$\\";
  const char16_t* const pieces[] = {u"a*", u"a?",    u"a+",    u".*",    u".?",    u"a", u"b",
                                    u"b*", u"[ab]*", u"(ab)*", u"(ab)?", u"(aa)+", u"$"};
  int compared = 0;
  // Even rounds use random characters, so many patterns fail to compile and are skipped. Odd
  // rounds chain repetition pieces over runs of "a" to force revisits of branch points.
  for (int round = 0; round < 30000; ++round) {
    String pattern, text;
    if (round % 2 == 0) {
      for (int i = rng() % 10; i > 0; --i) pattern += alphabet[rng() % alphabet.size()];
      for (int i = rng() % 14; i > 0; --i) text += u"abAB"[rng() % 4];
    } else {
      for (int i = 2 + rng() % 6; i > 0; --i) pattern += pieces[rng() % std::size(pieces)];
      for (int i = rng() % 24; i > 0; --i) text += u"aaab"[rng() % 4];
    }
    // IgnoreCase is on in about one round in four.
    Compiled p(pattern, rng() % 4 == 0);
    if (p.g.NrOfRegExpTokens() == 0 || p.g.LastError() != 0) continue;
    // A lone zero-or-more token is answered by MatchString without any walk, spanning the whole
    // text (see "a*" in Results), which the reference does not model.
    if (p.g.NrOfRegExpTokens() == 1 && p.g.GetRegExpToken(1).Action == Act::taMult0) continue;
    // The reference walks lowered text, because with IgnoreCase the matcher compares against
    // lowered text.
    const String t = p.g.IgnoreCase() ? LowerCase(text) : text;
    // One round in five starts anywhere from 0 to size + 2, which reaches the below-1 and
    // past-the-end start rules.
    const int32_t from = static_cast<int32_t>(rng() % 5 == 0 ? rng() % (t.size() + 3) : 1);
    Reference ref{p.g, t, p.g.NrOfRegExpTokens(), static_cast<int32_t>(t.size())};
    bool expected = false;
    int32_t start = std::max(from, 1);
    const int32_t last = ref.Tok(1).Action == Act::taBol ? start : ref.len + 1;
    // The loop increments start once more after a success, so the found start is start - 1.
    for (; start <= last && !expected; ++start) expected = ref.Match(1, start);
    int32_t pos = 0;
    p.g.SetSearchStartPos(from);
    const bool found = p.g.MatchString(text, pos);
    const std::string what =
        StringToUtf8(pattern) + " on " + StringToUtf8(text) + " from " + std::to_string(from);
    ASSERT_EQ(found, expected) << what;
    if (found) {
      ASSERT_EQ(pos, start - 1) << what;
      ASSERT_EQ(p.g.MatchEndPos(), ref.end) << what;
      for (int32_t k = 1; k <= ref.n; ++k)
        ASSERT_EQ(p.g.GetRegExpToken(k).ValidFrom, ref.valid[static_cast<size_t>(k)])
            << what << " token " << k;
    }
    ++compared;
  }
  // Guards against skips emptying the test: over 1000 of the rounds must really have been
  // compared.
  EXPECT_GT(compared, 1000);
}

}  // namespace
}  // namespace qiv
