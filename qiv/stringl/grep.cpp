// TGrep's construction, token access, error texts and listing.
#include "qiv/stringl/grep.h"

#include <algorithm>

#include "qiv/platform/text_file.h"

namespace qiv {

String GrepErrorText(int32_t code) {
  static const char16_t* const kTexts[] = {
      u"no errors",
      u"reg.exp. must not start with $, *, ?, or +",
      u"circumflex not allowed here",
      u"no character allowed after end of line",
      u"empty set",
      u"circumflex has to be quoted in set",
      u"mismatch of set brackets",
      u"minus not allowed here",
      u"mismatch of group brackets",
      u"*, ?, + have to be applied to groups or sets only",
      u"too many tokens (at most 64)",
      u"more than 255 characters in a literal run or group",
  };
  constexpr int32_t count = sizeof kTexts / sizeof kTexts[0];
  return (code < 0 || code >= count) ? String() : String(kTexts[code]);
}

TGrep::TGrep(TComponent* AOwner) : TComponent(AOwner) {}

TGrepToken TGrep::GetRegExpToken(int32_t regix) const {
  if (regix > FLengRegExp) regix = FLengRegExp;
  if (regix < 1) regix = 1;
  return FregExp[regix];
}

void TGrep::BuildSteps() {
  FSteps.clear();
  FRequiredToks.clear();
  FLoopTable.fill(-1);
  FEntryTable.fill(-1);
  FMemoTables = 0;
  for (int32_t k = 1; k <= FLengRegExp; ++k) {
    const TGrepToken& t = FregExp[k];
    // Only the places where the walk branches need to remember failures:
    // the loops of "*" and "+", and the token after a "?", which is reached
    // from two positions. A repetition that ends the pattern does not branch.
    if (k < FLengRegExp) {
      if (t.Action == TGrepTokenAct::taMult0 || t.Action == TGrepTokenAct::taMult1)
        FLoopTable[k] = static_cast<int8_t>(FMemoTables++);
      if (t.Action == TGrepTokenAct::taOpti)
        FEntryTable[k + 1] = static_cast<int8_t>(FMemoTables++);
    }
    detail::GrepStep step{t.Action, t.NumChars, t.Params.data() + 1, {}};
    if (t.NumChars == -1)
      for (int c = 0; c < 256; ++c) step.Set[c] = t.Params[c] == u'*';
    FSteps.push_back(step);
    // Every match holds each literal run and each literal repeated at least
    // once; any of them missing from a text rules the text out.
    const bool required = t.Action == TGrepTokenAct::taNormal || t.Action == TGrepTokenAct::taMult1;
    if (required && t.NumChars > 0) FRequiredToks.push_back(k);
  }
  std::stable_sort(FRequiredToks.begin(), FRequiredToks.end(), [this](int32_t a, int32_t b) {
    return FregExp[a].NumChars > FregExp[b].NumChars;
  });
  FAutomaton = TGrepAutomaton(*this);
  // The walk jumps from one start candidate to the next where the pattern
  // begins with a literal or a set, and tries only the first position after
  // "^"; there the automaton would only add a pass. A pattern that begins
  // with ".", "*" or "?" has the walk try every start, each costing up to the
  // rest of the text: a text without a match is rejected many times faster
  // by the automaton first.
  const TGrepTokenAct lead = FregExp[1].Action;
  const bool walkSkips = lead == TGrepTokenAct::taNormal || lead == TGrepTokenAct::taSet ||
                         lead == TGrepTokenAct::taBol ||
                         (lead == TGrepTokenAct::taMult1 && FregExp[1].NumChars != 0);
  FAskAutomaton = FLengRegExp > 0 && FAutomaton.Usable() && !walkSkips;
}

String TGrep::RequiredLiteral() const {
  if (FRequiredToks.empty()) return String();
  const TGrepToken& t = FregExp[FRequiredToks.front()];
  return String(t.Params.data() + 1, static_cast<size_t>(t.NumChars));
}

void TGrep::PrintRegExp(const String& FName) const {
  TTextFile f(FName);
  f.Rewrite();
  for (int32_t k = 1; k <= FLengRegExp; ++k) {
    const TGrepToken& t = FregExp[k];
    String line;
    // The members of a set in code order, or the literal characters.
    const auto members = [&] {
      for (int c = 0; c < 256; ++c)
        if (t.Params[c] == u'*') line += static_cast<Char>(c);
    };
    const auto literal = [&] { line.append(t.Params.data() + 1, static_cast<size_t>(t.NumChars)); };
    const auto element = [&] {
      if (t.NumChars < 0) {
        line += u"(set) ";
        members();
      } else if (t.NumChars > 0) {
        line += u"(string) ";
        literal();
      } else {
        line += u"(anychar) ";
      }
    };
    // Each line starts with the kind's name right-aligned in eleven characters.
    static const char16_t* const kLabels[] = {u" taNormal: ", u"taAnyByte: ", u"    taEol: ",
                                              u"    taBol: ", u"    taSet: ", u"  taMult0: ",
                                              u"  taMult1: ", u"   taOpti: "};
    line = kLabels[Ord(t.Action)];
    switch (t.Action) {
      case TGrepTokenAct::taNormal:
        literal();
        break;
      case TGrepTokenAct::taSet:
        members();
        break;
      case TGrepTokenAct::taMult0:
      case TGrepTokenAct::taMult1:
      case TGrepTokenAct::taOpti:
        element();
        break;
      default:
        break;
    }
    f.WriteLn(line);
  }
  f.WriteLn(GrepErrorText(FError));
  f.Flush();  // Close cannot report a failed write
  f.Close();
}

}  // namespace qiv
