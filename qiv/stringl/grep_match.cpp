// Matching of compiled TGrep patterns: a backtracking walk over the tokens,
// with lazy repetitions inside the pattern and a greedy one at its end.
//
// The walk itself is exponential on patterns such as "a?a?a?...aaa", so the
// failures of the places where it branches are remembered: a repetition loop
// that failed from position q fails again from q whatever led there, and so
// does the token after a "?" at position p. Only failures are kept and the
// order of the tries is unchanged, so the first success (and with it every
// position the match reports) is exactly the one the plain walk finds. The
// recursion is at most three frames per token deep, whatever the text length.
#include <algorithm>
#include <climits>
#include <cstring>

#include "qiv/stringl/grep.h"

namespace qiv {

namespace {

bool gForceWalk = false;

using Act = TGrepTokenAct;
using detail::GrepStep;

bool InSet(const GrepStep& s, Char c) {
  return c < 256 && s.Set[c];
}

// The 0-based index of the first c at or after from in t[0..len), or len.
// Looks at eight characters per step: most positions of a text are ruled out
// this way without a branch each.
size_t FindChar(const Char* t, size_t from, size_t len, Char c) {
  constexpr uint64_t kOnes = 0x0001000100010001ULL;
  constexpr uint64_t kHigh = 0x8000800080008000ULL;
  const uint64_t pattern = kOnes * c;
  // Some lane of w is c when the same lane of w ^ pattern is zero.
  const auto holds = [&](uint64_t w) {
    const uint64_t x = w ^ pattern;
    return (x - kOnes) & ~x & kHigh;
  };
  size_t i = from;
  for (; i + 8 <= len; i += 8) {
    uint64_t w[2];
    std::memcpy(w, t + i, sizeof w);
    if (holds(w[0]) | holds(w[1])) break;
  }
  for (; i < len; ++i)
    if (t[i] == c) return i;
  return len;
}

// Literals are short: a plain loop beats a library call.
bool SameChars(const Char* a, const Char* b, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The 1-based position of the first occurrence of lit[0..n) in t[1..len] at
// or after p, or 0.
int32_t FindLiteral(const Char* t, int32_t len, const Char* lit, int32_t n, int32_t p) {
  const auto ulen = static_cast<size_t>(len), un = static_cast<size_t>(n);
  size_t i = static_cast<size_t>(p - 1);
  while (i + un <= ulen) {
    i = FindChar(t, i, ulen - un + 1, lit[0]);
    if (i + un > ulen) break;
    if (SameChars(t + i + 1, lit + 1, un - 1)) return static_cast<int32_t>(i + 1);
    ++i;
  }
  return 0;
}

}  // namespace

void detail::ForceGrepWalk(bool force) {
  gForceWalk = force;
}

bool detail::GrepWalkForced() {
  return gForceWalk;
}

class TGrep::Matcher {
 public:
  Matcher(TGrep& g, const Char* text, int32_t len)
      : FG(g), FSteps(g.FSteps.data()), FN(g.FLengRegExp), FT(text), FL(len) {}

  // The first start position at or after p from which token 1 can match,
  // or last + 1 when there is none up to last.
  int32_t NextCandidate(int32_t p, int32_t last) const {
    const GrepStep& s = Step(1);
    const bool literal = s.NumChars > 0 && (s.Action == Act::taNormal || s.Action == Act::taMult1);
    const bool set = s.NumChars == -1 && (s.Action == Act::taSet || s.Action == Act::taMult1);
    if (literal) {
      const int32_t at = FindLiteral(FT, FL, s.Lit, s.NumChars, p);
      return at == 0 ? last + 1 : at;
    }
    if (set) {
      while (p <= FL && !InSet(s, FT[p - 1])) ++p;
      return p <= FL ? p : last + 1;
    }
    return p;
  }

  bool Match(int32_t k, int32_t p) {
    const int table = FG.FEntryTable[static_cast<size_t>(k)];
    if (table >= 0 && Failed(table, p)) return false;
    const bool ok = MatchHere(k, p);
    if (!ok && table >= 0) SetFailed(table, p);
    return ok;
  }

 private:
  const GrepStep& Step(int32_t k) const { return FSteps[k - 1]; }
  Char At(int32_t p) const { return FT[p - 1]; }

  // How far one repetition of a token's element reaches.
  static int32_t ElemLen(const GrepStep& s) { return s.NumChars > 0 ? s.NumChars : 1; }

  bool LiteralAt(const Char* lit, int32_t n, int32_t p) const {
    return p + n - 1 <= FL && SameChars(FT + p - 1, lit, static_cast<size_t>(n));
  }

  // Does the repeated element (any character, a set member or the literal)
  // occur at q?
  bool ElemAt(const GrepStep& s, int32_t q) const {
    if (s.NumChars == 0) return q <= FL;
    if (s.NumChars < 0) return q <= FL && InSet(s, At(q));
    return LiteralAt(s.Lit, s.NumChars, q);
  }

  // Can token k stand at p, apart from what follows it?
  bool Test(const GrepStep& s, int32_t k, int32_t p) const {
    switch (s.Action) {
      case Act::taNormal:
        return LiteralAt(s.Lit, s.NumChars, p);
      // "." needs a character: letting it stand past the end would report a
      // match that reaches beyond the text.
      case Act::taAnyByte:
        return p <= FL;
      case Act::taOpti:
        return true;
      case Act::taEol:
        return p > FL && k == FN;
      case Act::taBol:
        return p == 1;
      case Act::taSet:
        return p <= FL && InSet(s, At(p));
      // Zero repetitions fit at the end of the text too, so that "ab*"
      // matches "a".
      case Act::taMult0:
        return p <= FL + 1;
      case Act::taMult1:
        return ElemAt(s, p);
    }
    return false;
  }

  // Where a match that ends with token k at p ends; a trailing repetition
  // takes all it can.
  int32_t EndPos(const GrepStep& s, int32_t p) const {
    switch (s.Action) {
      case Act::taNormal:
        return p + s.NumChars - 1;
      case Act::taAnyByte:
      case Act::taSet:
        return p;
      case Act::taBol:
        return 1;
      case Act::taEol:
        return FL;
      case Act::taMult0:
      case Act::taMult1: {
        if (s.NumChars == 0) return FL;
        const int32_t len = ElemLen(s);
        int32_t q = s.Action == Act::taMult1 ? p + len : p;
        while (ElemAt(s, q)) q += len;
        return q - 1;
      }
      case Act::taOpti:
        if (s.NumChars == 0) return p <= FL ? p : FL;
        return ElemAt(s, p) ? p + ElemLen(s) - 1 : p - 1;
    }
    return p;
  }

  bool MatchHere(int32_t k, int32_t p) {
    const GrepStep& s = Step(k);
    if (!Test(s, k, p)) return false;
    FG.FregExp[k].ValidFrom = p;
    if (k == FN) {
      FG.FMatchEndPos = EndPos(s, p);
      return true;
    }
    switch (s.Action) {
      case Act::taNormal:
        return Match(k + 1, p + s.NumChars);
      case Act::taAnyByte:
      case Act::taSet:
        return Match(k + 1, p + 1);
      case Act::taBol:
        return Match(k + 1, 1);
      case Act::taMult0:
        return Loop(k, p);
      case Act::taMult1:
        return Loop(k, p + ElemLen(s));
      case Act::taOpti:
        if (Match(k + 1, p)) return true;
        return ElemAt(s, p) && Match(k + 1, p + ElemLen(s));
      case Act::taEol:
        break;
    }
    return false;
  }

  // The lazy loop of repetition k from q on: the rest of the pattern is
  // tried before every further repetition of the element.
  bool Loop(int32_t k, int32_t q) {
    const GrepStep& s = Step(k);
    const int32_t len = ElemLen(s);
    const int table = FG.FLoopTable[static_cast<size_t>(k)];
    const int32_t from = q;
    for (;;) {
      if (Failed(table, q)) break;
      if (Match(k + 1, q)) return true;
      if (!ElemAt(s, q)) break;
      q += len;
    }
    // Every position walked through leads to the same failure.
    for (int32_t r = from; r < q; r += len) SetFailed(table, r);
    if (q <= FL + 1) SetFailed(table, q);
    return false;
  }

  // Memo bits: table t, positions 1..FL + 1 (every position the walk can
  // reach). Most walks branch a few times per start and never come back to
  // a place, so the memo is set up only once the branch points have been
  // visited more often than a linear walk of the text would visit them;
  // failures seen before that are simply not remembered.
  size_t BitIndex(int table, int32_t p) const {
    return static_cast<size_t>(table) * FWords * 64 + static_cast<size_t>(p);
  }
  bool Failed(int table, int32_t p) {
    if (!FMemoReady) {
      if (++FVisits <= static_cast<int64_t>(FL) + 2) return false;
      FWords = (static_cast<size_t>(FL) + 2 + 63) / 64;
      FG.FMemo.assign(static_cast<size_t>(FG.FMemoTables) * FWords, 0);
      FMemoReady = true;
    }
    if (p > FL + 1) return false;
    const size_t b = BitIndex(table, p);
    return (FG.FMemo[b / 64] >> (b % 64)) & 1;
  }
  void SetFailed(int table, int32_t p) {
    if (!FMemoReady || p > FL + 1) return;
    const size_t b = BitIndex(table, p);
    FG.FMemo[b / 64] |= uint64_t{1} << (b % 64);
  }

  TGrep& FG;
  const GrepStep* FSteps;
  int32_t FN;
  const Char* FT;
  int32_t FL;
  size_t FWords = 0;
  bool FMemoReady = false;
  int64_t FVisits = 0;  // branch points visited before the memo was set up
};

bool TGrep::MatchString(const String& Instring, int32_t& MatchPos) {
  const auto length = Instring.size();
  const int32_t len = static_cast<int32_t>(std::min<size_t>(length, INT32_MAX / 2));
  if (FLengRegExp == 1 && FregExp[1].Action == TGrepTokenAct::taMult0) {
    if (len > 0 && len < FSrcStartPos) return false;
    FMatchEndPos = len;
    FMatchStartPos = 1;
    MatchPos = 1;
    return true;
  }
  // A start below 1 would read before the text; it counts as 1.
  const int32_t start = std::max(FSrcStartPos, 1);
  if (start > len + 1) {
    MatchPos = FMatchStartPos = FregExp[1].ValidFrom;
    return false;
  }
  if (FLengRegExp == 0) {
    FMatchStartPos = MatchPos = start;
    FMatchEndPos = start - 1;
    return true;
  }
  const Char* text = Instring.data();
  if (FIgnoreCase) {
    FLowered.resize(static_cast<size_t>(len));
    for (int32_t i = 0; i < len; ++i) {
      const Char c = text[i];
      FLowered[static_cast<size_t>(i)] = (c >= u'A' && c <= u'Z') ? static_cast<Char>(c + 32) : c;
    }
    text = FLowered.data();
  }
  // A literal that every match holds and the text lacks rules the whole
  // text out; token 1's literal is looked for by the start positions anyway.
  bool possible = true;
  for (const int32_t k : FRequiredToks) {
    const TGrepToken& t = FregExp[k];
    if (k > 1 && FindLiteral(text, len, t.Params.data() + 1, t.NumChars, start) == 0) {
      possible = false;
      break;
    }
  }
  // The automaton answers whether any match exists in a few steps per
  // character; only a text that holds one needs the walk, which finds where.
  // It is asked only where the walk cannot skip to its start candidates
  // quickly by itself (see BuildSteps). From a later start, "^" can match
  // nowhere, which the walk sees at once.
  if (possible && !gForceWalk && FAskAutomaton &&
      (start == 1 || FregExp[1].Action != TGrepTokenAct::taBol))
    possible = FAutomaton.Contains(text + (start - 1), static_cast<size_t>(len - (start - 1)));
  bool found = false;
  if (possible) {
    Matcher m(*this, text, len);
    // Past the last character only an empty match can start, as in "x*$".
    const int32_t last = FregExp[1].Action == TGrepTokenAct::taBol ? start : len + 1;
    for (int32_t p = start; p <= last && !found; ++p) {
      p = m.NextCandidate(p, last);
      if (p > last) break;
      found = m.Match(1, p);
    }
  }
  MatchPos = FMatchStartPos = FregExp[1].ValidFrom;
  return found;
}

}  // namespace qiv
