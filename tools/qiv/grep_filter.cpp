// The grep line filter: literal prefilter, automaton, and match positions.
#include "tools/qiv/grep_filter.h"

#include <algorithm>
#include <cstring>

#include "qiv/platform/text.h"
#include "qiv/stringl/char_classes.h"

namespace qiv::tool {

namespace {

using Act = TGrepTokenAct;
constexpr size_t npos = std::string_view::npos;

// Letters (of any script with letter case), digits and "_" make up words.
bool IsWordChar(Char c) {
  if (c < 0x80) return IsDigitLetter(c) || c == u'_';
  return AnsiUpCase(c) != c || AnsiLoCase(c) != c;
}

// A plain string as a pattern: every character quoted with "\" but "#",
// which is literal anyway and would otherwise start a "\#hh" escape.
String QuoteFixed(const String& s) {
  String out;
  for (Char c : s) {
    if (c != u'#') out += u'\\';
    out += c;
  }
  return out;
}

// The literal of token k as bytes, when it is ASCII (and thus the same bytes
// in every line) and holds no line end; else empty.
std::string AsciiLiteral(const TGrepToken& t) {
  std::string out;
  for (int32_t i = 1; i <= t.NumChars; ++i) {
    const Char c = t.Params[static_cast<size_t>(i)];
    if (c >= 0x80 || c == u'\n') return std::string();
    out += static_cast<char>(c);
  }
  return out;
}

// How many characters the tokens first..last can take at most; -1 when a
// repetition makes that unbounded.
int32_t MaxLength(const TGrep& g, int32_t first, int32_t last) {
  int32_t total = 0;
  for (int32_t k = first; k <= last; ++k) {
    const TGrepToken t = g.GetRegExpToken(k);
    switch (t.Action) {
      case Act::taMult0:
      case Act::taMult1:
        return -1;
      case Act::taBol:
      case Act::taEol:
        break;
      case Act::taNormal:
        total += t.NumChars;
        break;
      default:  // ".", a set, or "?" on its element
        total += t.NumChars > 0 ? t.NumChars : 1;
        break;
    }
  }
  return total;
}

}  // namespace

void DecodeGrepText(std::string_view bytes, String& out, std::vector<uint32_t>* bounds) {
  out.clear();
  if (bounds) bounds->clear();
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    uint32_t cp = b;
    int len = 1;
    if (b >= 0x80) {
      len = DecodeUtf8At(bytes, i, cp);
      if (len <= 0) cp = b, len = 1;
    }
    const size_t before = out.size();
    AppendUtf16(out, cp);
    // Both halves of a surrogate pair begin where the sequence begins.
    if (bounds)
      for (size_t k = before; k < out.size(); ++k) bounds->push_back(static_cast<uint32_t>(i));
    i += static_cast<size_t>(len);
  }
  if (bounds) bounds->push_back(static_cast<uint32_t>(bytes.size()));
}

bool GrepFilter::Compile(const std::vector<std::string>& patterns, const GrepSettings& settings,
                         std::string& error) {
  FSettings = settings;
  FGreps.clear();
  for (const std::string& p : patterns) {
    String text;
    DecodeGrepText(p, text);
    if (settings.fixed) text = QuoteFixed(text);
    auto grep = std::make_unique<TGrep>(nullptr);
    grep->SetStopOnError(false);
    grep->SetIgnoreCase(settings.ignoreCase);
    grep->SetRegExp(text);
    // The matcher takes "[abc" as a set of what it has seen; from a person
    // it is more likely a typing slip, so the tool refuses it.
    const int32_t code = grep->LastError() != 0 ? grep->LastError()
                         : grep->SetLeftOpen()  ? kGrepErrSetBrackets
                                                : 0;
    if (code != 0) {
      error = "invalid pattern: " + StringToUtf8(GrepErrorText(code));
      return false;
    }
    FGreps.push_back(std::move(grep));
  }
  ChooseLiteral();
  return true;
}

// Picks the literal that rules lines out: the longest ASCII literal that
// every match holds (a literal run, or the element of a "+"), or the literal
// right after "^" preceded by the line end before it, or the one right before
// "$" followed by its line end, whichever is longest. A pattern that is
// nothing but its literal (and anchors) needs no further test.
void GrepFilter::ChooseLiteral() {
  FPrefilter = FFromBol = FDecides = FStartScan = false;
  FMaxBefore = -1;
  if (FGreps.size() != 1) return;
  const TGrep& g = *FGreps.front();
  const int32_t n = g.NrOfRegExpTokens();
  if (n == 0) return;
  const bool bol = g.GetRegExpToken(1).Action == Act::taBol;
  const bool eol = g.GetRegExpToken(n).Action == Act::taEol;
  const int32_t firstCore = bol ? 2 : 1, lastCore = eol ? n - 1 : n;
  std::string needle;
  int32_t chosen = 0;  // the token whose literal it is
  // Its weight: the literal's length, plus one for a line end it takes in.
  size_t weight = 0;
  for (int32_t k = firstCore; k <= lastCore; ++k) {
    const TGrepToken t = g.GetRegExpToken(k);
    if (t.NumChars <= 0 || (t.Action != Act::taNormal && t.Action != Act::taMult1)) continue;
    const std::string lit = AsciiLiteral(t);
    const bool atBol = bol && k == firstCore && t.Action == Act::taNormal;
    const bool atEol = eol && k == lastCore && t.Action == Act::taNormal;
    const size_t w = lit.size() + (atBol ? 1 : 0) + (atEol ? 1 : 0);
    if (lit.empty() || w <= weight) continue;
    weight = w;
    chosen = k;
    // "^lit$" takes in both line ends: the line is the literal.
    needle = lit + (atEol ? "\n" : "");
    FFromBol = atBol;
  }
  if (chosen == 0) {
    // No literal: a line can only match from a byte that begins a match, and
    // where those are rare in text they are worth searching for.
    const TGrepAutomaton& automaton = g.Automaton();
    std::bitset<256> starts;
    if (!FSettings.words && automaton.AsciiOnly() && automaton.StartChars(starts)) {
      starts['\n'] = false;  // no line holds one
      if (RareInText(starts)) {
        FStartScan = true;
        FStarts = ByteSetFinder(starts);
      }
    }
    return;
  }
  FDecides =
      firstCore == lastCore && g.GetRegExpToken(chosen).Action == Act::taNormal && !FSettings.words;
  // A match holds the literal at most this many characters after its start.
  if (!bol) FMaxBefore = MaxLength(g, 1, chosen - 1);
  FPrefilter = true;
  FHead = LiteralFinder(needle, FSettings.ignoreCase);
  FFinder = FFromBol ? LiteralFinder("\n" + needle, FSettings.ignoreCase) : FHead;
}

size_t GrepFilter::NextSelected(std::string_view text, size_t from, size_t& end) {
  size_t lineStart = 0, lineEnd = 0;
  if (!FSettings.invert) {
    if (!NextMatching(text, from, lineStart, lineEnd)) return npos;
    end = lineEnd + 1;
    return lineStart;
  }
  // The lines up to the next match are the run; a match right at the start
  // is stepped over.
  while (from < text.size()) {
    if (!NextMatching(text, from, lineStart, lineEnd)) {
      end = text.size();
      return from;
    }
    if (lineStart > from) {
      end = lineStart;
      return from;
    }
    from = lineEnd + 1;
  }
  return npos;
}

bool GrepFilter::NextMatching(std::string_view text, size_t from, size_t& lineStart,
                              size_t& lineEnd) {
  const char* base = text.data();
  while (from < text.size()) {
    size_t skip = 0;
    if (FStartScan) {
      // The line of the next byte that can begin a match; the automaton is
      // in its first state up to there, so it may begin there.
      const size_t at = FStarts.Find(text, from);
      if (at == npos) return false;
      const void* nl = at > from ? memrchr(base + from, '\n', at - from) : nullptr;
      lineStart = nl ? static_cast<size_t>(static_cast<const char*>(nl) - base) + 1 : from;
      lineEnd = static_cast<size_t>(
          static_cast<const char*>(std::memchr(base + at, '\n', text.size() - at)) - base);
      skip = at - lineStart;
    } else if (!FPrefilter) {
      lineStart = from;
      lineEnd = static_cast<size_t>(
          static_cast<const char*>(std::memchr(base + from, '\n', text.size() - from)) - base);
    } else {
      // The line that holds the next occurrence of the literal.
      size_t anchor;
      if (FFromBol && FHead.At(text, from)) {
        anchor = from;
      } else {
        const size_t hit = FFinder.Find(text, from);
        if (hit == npos) return false;
        anchor = FFromBol ? hit + 1 : hit;
      }
      lineStart = from;
      if (anchor > from) {
        const void* nl = memrchr(base + from, '\n', anchor - from);
        if (nl) lineStart = static_cast<size_t>(static_cast<const char*>(nl) - base) + 1;
      }
      lineEnd = static_cast<size_t>(
          static_cast<const char*>(std::memchr(base + anchor, '\n', text.size() - anchor)) - base);
      if (FDecides) return true;
      // The first occurrence in the line is at anchor; a match starts at
      // most FMaxBefore characters before one, so no earlier.
      if (FMaxBefore >= 0 && anchor - lineStart > static_cast<size_t>(FMaxBefore))
        skip = anchor - lineStart - static_cast<size_t>(FMaxBefore);
    }
    if (LineMatches(text.substr(lineStart, lineEnd - lineStart), skip)) return true;
    from = lineEnd + 1;
  }
  return false;
}

bool GrepFilter::LineMatches(std::string_view line, size_t skip) {
  for (const auto& g : FGreps)
    if (PatternMatches(*g, line, skip)) return true;
  return false;
}

bool GrepFilter::PatternMatches(TGrep& grep, std::string_view line, size_t skip) {
  const TGrepAutomaton& automaton = grep.Automaton();
  // As bytes, characters are bytes, or the pattern takes only ASCII ones and
  // so no match starts inside a multi-byte character; the skip holds there.
  if (!FSettings.words && automaton.Usable() && (automaton.AsciiOnly() || IsAscii(line))) {
    line.remove_prefix(skip);
    return automaton.Contains(reinterpret_cast<const uint8_t*>(line.data()), line.size());
  }
  DecodeGrepText(line, FText);
  if (!FSettings.words && automaton.Usable()) return automaton.Contains(FText.data(), FText.size());
  int32_t s = 1, first = 0, last = 0;
  return NextMatch(grep, s, first, last);
}

bool GrepFilter::NextMatch(TGrep& grep, int32_t& s, int32_t& first, int32_t& last) {
  const auto len = static_cast<int32_t>(FText.size());
  bool found = false;
  while (!found && s <= len + 1) {
    grep.SetSearchStartPos(s);
    int32_t pos = 0;
    if (!grep.MatchString(FText, pos)) break;
    first = grep.MatchStartPos();
    // A lone "^" reports the first character as its match; it holds none.
    const bool loneBol =
        grep.NrOfRegExpTokens() == 1 && grep.GetRegExpToken(1).Action == Act::taBol;
    last = loneBol ? first - 1 : std::min(grep.MatchEndPos(), len);
    found = true;
    if (FSettings.words) {
      const bool before = first > 1 && IsWordChar(FText[static_cast<size_t>(first - 2)]);
      const bool after = last < len && IsWordChar(FText[static_cast<size_t>(last)]);
      found = !before && !after;
    }
    // Always forward, even where a lone "x*" reports the same match again.
    s = std::max(s + 1, found && last >= first ? last + 1 : first + 1);
  }
  grep.SetSearchStartPos(1);
  return found;
}

void GrepFilter::FindMatches(std::string_view line, std::vector<std::pair<size_t, size_t>>& out) {
  out.clear();
  DecodeGrepText(line, FText, &FBounds);
  FFound.clear();
  for (const auto& g : FGreps) {
    int32_t s = 1, first = 0, last = 0;
    while (NextMatch(*g, s, first, last))
      if (last >= first) FFound.emplace_back(first, last);
  }
  // Leftmost first, the longer of two at the same place; overlaps dropped.
  std::sort(FFound.begin(), FFound.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second > b.second;
  });
  int32_t shownTo = 0;
  for (const auto& [first, last] : FFound) {
    if (first <= shownTo) continue;
    const size_t from = FBounds[static_cast<size_t>(first - 1)];
    const size_t to = FBounds[static_cast<size_t>(last)];
    if (to > from) out.emplace_back(from, to);
    shownTo = last;
  }
}

}  // namespace qiv::tool
