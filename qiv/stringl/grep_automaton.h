// qiv/stringl/grep_automaton.h
//
// TGrepAutomaton decides whether a text holds a match of a compiled TGrep
// pattern without the backtracking walk. Every character position of the
// pattern (each literal character, set, "." and repeated element) is one bit
// of a 64-bit word, and each text character moves all of them at once with a
// few bit operations, so a text costs the same few steps per character
// whatever the pattern. The answer equals MatchString's from the same start;
// where the match lies is left to MatchString.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "qiv/platform/types.h"

namespace qiv {

class TGrep;

// The automaton of a compiled TGrep pattern: see the top of this header.
class TGrepAutomaton {
 public:
  // An automaton that decides nothing (Usable() is false).
  TGrepAutomaton() = default;
  // Built from grep's compiled tokens and its IgnoreCase setting; a pattern
  // compiled with an error is taken as far as it was compiled, like the walk
  // takes it. More than 64 character positions give an unusable automaton.
  explicit TGrepAutomaton(const TGrep& grep);

  // False when the pattern needs more than 64 positions; Contains then
  // answers false and the caller must ask MatchString.
  bool Usable() const { return FUsable; }

  // True when no position of the pattern takes a character above 127. A run
  // of such characters then leaves the same state however long it is, so a
  // UTF-8 text can be given to Contains as its bytes without decoding (every
  // multi-byte sequence and every stray byte is a run of codes above 127 on
  // both sides) and the answer is that for the decoded text.
  bool AsciiOnly() const { return FAsciiOnly; }

  // The character codes 0..255 that can begin a match of a pattern without
  // "^": any other character leaves the automaton as it was before the text,
  // so a text without one of them holds no match, and a search may begin at
  // the first of them. False (and out untouched) for a pattern with "^", one
  // that matches the empty text, or an unusable automaton.
  bool StartChars(std::bitset<256>& out) const;

  // True when text[0..len) holds a match, searched from its first character
  // as MatchString searches from SearchStartPos 1. With IgnoreCase, "A".."Z"
  // in the text count as "a".."z", as MatchString folds them.
  bool Contains(const Char* text, size_t len) const;
  // The same for a text whose characters are the byte values themselves
  // (codes 0..255), such as an ASCII line read from a file.
  bool Contains(const uint8_t* text, size_t len) const;

 private:
  template <class Unit>
  bool Run(const Unit* text, size_t len) const;
  template <class Unit, bool kGeneral>
  bool Steps(const Unit* text, size_t len) const;
  uint64_t MaskOf(Char c) const;
  uint64_t Close(uint64_t d) const;

  // A pattern element that may be left out: when bit From is set (the
  // element before it is matched), bit To (its last position) is set too.
  struct Skip {
    uint8_t From, To;
  };
  // A repeated element of several characters: after its last position
  // (From) the element may begin again at its first position (To).
  struct Back {
    uint8_t From, To;
  };

  bool FUsable = false;
  bool FAsciiOnly = false;
  bool FBol = false, FEol = false;
  int FPositions = 0;
  uint64_t FAccept = 0;  // the last position
  uint64_t FInit = 0;    // what is matched before any character: skipped leading elements
  uint64_t FSelf = 0;    // positions of single repeated characters, sets or "."
  uint64_t FAny = 0;     // positions of "."
  std::array<uint64_t, 256> FByte{};             // positions each code 0..255 can take
  std::vector<std::pair<Char, uint64_t>> FWide;  // literal characters above 255
  std::vector<Skip> FSkips;
  std::vector<Back> FBacks;
};

}  // namespace qiv
