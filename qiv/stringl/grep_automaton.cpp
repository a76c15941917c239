// The bit-parallel automaton over a TGrep pattern.
//
// Bit j of the state word says "positions 0..j of the pattern are matched and
// end at the current text character". A character c moves every bit one
// position on and keeps those whose position accepts c; repeated single
// elements also keep their own bit, repeated groups may go back from their
// last position to their first, and elements that may be left out ("*", "?")
// pass a bit over themselves. Since an unanchored match may start anywhere,
// position 0 is offered afresh at every character. The walk's repetitions
// are lazy or greedy, but whether some match exists does not depend on that,
// so the automaton answers exactly what the walk answers.
#include "qiv/stringl/grep_automaton.h"

#include "qiv/stringl/grep.h"

namespace qiv {

namespace {
using Act = TGrepTokenAct;
constexpr int kMaxPositions = 64;
}  // namespace

TGrepAutomaton::TGrepAutomaton(const TGrep& grep) {
  const int32_t n = grep.NrOfRegExpTokens();
  std::vector<Skip> leading;  // skips that start before position 0
  int m = 0;
  // Adds one position; false when the word is full.
  const auto add = [&](const TGrepToken& t, int32_t i) {
    if (m >= kMaxPositions) return false;
    const uint64_t bit = uint64_t{1} << m;
    if (t.NumChars < 0) {
      for (int c = 0; c < 256; ++c)
        if (t.Params[static_cast<size_t>(c)] == u'*') FByte[static_cast<size_t>(c)] |= bit;
    } else if (t.NumChars == 0 && t.Action != Act::taNormal) {
      FAny |= bit;
    } else {
      const Char c = t.Params[static_cast<size_t>(i)];
      if (c < 256) {
        FByte[c] |= bit;
      } else {
        FWide.emplace_back(c, bit);
      }
    }
    ++m;
    return true;
  };
  for (int32_t k = 1; k <= n; ++k) {
    const TGrepToken t = grep.GetRegExpToken(k);
    switch (t.Action) {
      case Act::taBol:
        FBol = true;
        continue;
      case Act::taEol:
        FEol = true;
        continue;
      default:
        break;
    }
    const int first = m;
    const int32_t count = t.NumChars > 0 ? t.NumChars : 1;
    if (t.Action == Act::taNormal && t.NumChars == 0) continue;  // an empty group
    for (int32_t i = 1; i <= count; ++i)
      if (!add(t, i)) return;  // too long: not usable
    const int last = m - 1;
    const bool repeats = t.Action == Act::taMult0 || t.Action == Act::taMult1;
    const bool optional = t.Action == Act::taMult0 || t.Action == Act::taOpti;
    if (repeats && first == last) FSelf |= uint64_t{1} << first;
    if (repeats && first != last)
      FBacks.push_back({static_cast<uint8_t>(last), static_cast<uint8_t>(first)});
    if (optional) {
      // A skip over the first element starts before any position.
      if (first == 0)
        leading.push_back({0, static_cast<uint8_t>(last)});
      else
        FSkips.push_back({static_cast<uint8_t>(first - 1), static_cast<uint8_t>(last)});
    }
  }
  for (int c = 0; c < 256; ++c) FByte[static_cast<size_t>(c)] |= FAny;
  if (grep.IgnoreCase())
    for (int c = 'A'; c <= 'Z'; ++c)
      FByte[static_cast<size_t>(c)] = FByte[static_cast<size_t>(c + 32)];
  FAsciiOnly = FAny == 0 && FWide.empty();
  for (int c = 128; c < 256; ++c) FAsciiOnly &= FByte[static_cast<size_t>(c)] == 0;
  FPositions = m;
  FAccept = m > 0 ? uint64_t{1} << (m - 1) : 0;
  // Skips chain: a leading element left out lets the next one be left out
  // from the start as well.
  for (const Skip& s : leading) FInit |= uint64_t{1} << s.To;
  FInit = Close(FInit);
  FUsable = true;
}

bool TGrepAutomaton::StartChars(std::bitset<256>& out) const {
  if (!FUsable || FBol || FPositions == 0 || (FInit & FAccept)) return false;
  // What the state before the text can move on to.
  uint64_t e = (FInit << 1) | 1 | (FInit & FSelf);
  for (const Back& b : FBacks) e |= ((FInit >> b.From) & 1) << b.To;
  // A character above 255 that may begin a match has no place in the table.
  uint64_t wide = FAny;
  for (const auto& [c, bit] : FWide) wide |= bit;
  if (e & wide) return false;
  for (int c = 0; c < 256; ++c)
    out[static_cast<size_t>(c)] = (e & FByte[static_cast<size_t>(c)]) != 0;
  return true;
}

uint64_t TGrepAutomaton::MaskOf(Char c) const {
  if (c < 256) return FByte[c];
  uint64_t mask = FAny;
  for (const auto& [wide, bit] : FWide)
    if (wide == c) mask |= bit;
  return mask;
}

// Passes bits over the elements that may be left out, left to right, so that
// several in a row are passed over at once.
inline uint64_t TGrepAutomaton::Close(uint64_t d) const {
  for (const Skip& s : FSkips) d |= ((d >> s.From) & 1) << s.To;
  return d;
}

template <class Unit>
bool TGrepAutomaton::Run(const Unit* text, size_t len) const {
  if (!FUsable) return false;
  // A pattern without character positions ("", "^", "$" behind an empty
  // group, "^$") matches wherever its anchors allow.
  if (FPositions == 0) return !(FBol && FEol) || len == 0;
  if (!FEol && (FInit & FAccept)) return true;
  // Most patterns have no element that may be left out or repeated as a
  // group: their step is a shift, two ORs and an AND.
  if (FSkips.empty() && FBacks.empty()) return Steps<Unit, false>(text, len);
  return Steps<Unit, true>(text, len);
}

template <class Unit, bool kGeneral>
bool TGrepAutomaton::Steps(const Unit* text, size_t len) const {
  uint64_t d = FInit;
  // Position 0 is offered at every character, or only at the first with "^".
  const uint64_t fresh = FBol ? 0 : 1;
  const uint64_t again = FBol ? 0 : FInit;
  const uint64_t self = FSelf, accept = FAccept;
  const bool bol = FBol, eol = FEol;
  uint64_t start = 1;
  for (size_t i = 0; i < len; ++i) {
    uint64_t e = (d << 1) | start | (d & self);
    uint64_t mask;
    if constexpr (sizeof(Unit) == 1)
      mask = FByte[text[i]];
    else
      mask = MaskOf(text[i]);
    if constexpr (kGeneral) {
      for (const Back& b : FBacks) e |= ((d >> b.From) & 1) << b.To;
      d = Close(e & mask) | again;
    } else {
      d = (e & mask) | again;
    }
    start = fresh;
    if (!eol && (d & accept)) return true;
    if (bol && d == 0) return false;
  }
  return eol && (d & accept) != 0;
}

bool TGrepAutomaton::Contains(const Char* text, size_t len) const {
  return Run(text, len);
}

bool TGrepAutomaton::Contains(const uint8_t* text, size_t len) const {
  return Run(text, len);
}

}  // namespace qiv
