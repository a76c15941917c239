// qiv/stringl/grep.h
//
// TGrep: a small regular-expression matcher. A pattern is compiled into at
// most 64 tokens (literal runs and groups, ".", "^", "$", character sets and
// the repetitions "*", "+", "?"), which are then searched for in strings by a
// backtracking walk: repetitions inside the pattern are lazy, a repetition
// that ends it is greedy. Positions are 1-based like every text position of
// the library.
//
// Pattern syntax in short: "\x" is x taken literally; "\#hh" is the character
// with hexadecimal code hh (resolved before anything else, so "\#2A" acts as
// "*"); "[a-z0-9]" and "[^...]" are sets of codes 0..255; "(abc)" is a literal
// group, inside which every character but ")" and "\" is literal; "*", "+" and
// "?" repeat the single character, set, "." or group before them.
//
// There is no alternation and no counted repetition: "|", "{" and "}" are
// literal characters, so "(csv|txt)$" looks for the text "csv|txt" at the end
// and "x{2}" for "x{2}" itself; both compile without an error. Write "xx" for
// two x, and search once per alternative.
//
// Whether a text holds a match is also decided by a bit-parallel automaton
// (grep_automaton.h), which MatchString asks first where the walk would try
// every start position.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "qiv/platform/file_names.h"
#include "qiv/platform/object.h"
#include "qiv/platform/types.h"
#include "qiv/qivbase/errors.h"
#include "qiv/stringl/grep_automaton.h"

namespace qiv {

// The kind of a compiled token.
enum class TGrepTokenAct : uint8_t {
  taNormal,   // a literal run or group
  taAnyByte,  // ".", any one character
  taEol,      // "$", end of the text
  taBol,      // "^", start of the text
  taSet,      // one character out of a set
  taMult0,    // zero or more
  taMult1,    // one or more
  taOpti      // zero or one
};

// 256 characters, indexed 0..255.
using TCharArr256 = std::array<Char, 256>;

// One compiled token. NumChars: for taNormal the number of literal characters
// in Params[1..NumChars]; for taSet -1; for the repetitions what is repeated:
// -1 a set, 0 any character, n > 0 the literal Params[1..n]. A set's Params is
// a membership table: Params[c] is '*' for a member code c, ' ' otherwise.
// ValidFrom is the text position at which the token last matched.
struct TGrepToken {
  // The fields as described above.
  TGrepTokenAct Action = TGrepTokenAct::taNormal;
  int32_t NumChars = 0;
  TCharArr256 Params{};
  int32_t ValidFrom = 0;
};

// The token array, addressed 1..64.
inline constexpr int32_t kGrepMaxTokens = 64;
using TRegExp = TBoundedArray<TGrepToken, 1, kGrepMaxTokens>;

// Compile error codes (LastError). 0 means no error.
inline constexpr int32_t kGrepErrBadStart = 1;         // pattern starts with $ * ? +
inline constexpr int32_t kGrepErrCircumflex = 2;       // "^" not at the start
inline constexpr int32_t kGrepErrAfterEol = 3;         // characters after "$"
inline constexpr int32_t kGrepErrEmptySet = 4;         // "[]"
inline constexpr int32_t kGrepErrCircumflexInSet = 5;  // unquoted "^" inside a set
inline constexpr int32_t kGrepErrSetBrackets = 6;      // stray "]"
inline constexpr int32_t kGrepErrMinus = 7;            // "-" where no range can be
inline constexpr int32_t kGrepErrGroupBrackets = 8;    // stray ")"
inline constexpr int32_t kGrepErrRepetition = 9;       // "*", "?", "+" on nothing repeatable
inline constexpr int32_t kGrepErrTooManyTokens = 10;   // "too many tokens (at most 64)"
inline constexpr int32_t kGrepErrTooManyChars = 11;    // a literal run or group over 255

// The text of a compile error code: "no errors" for 0, the message of codes
// 1..11 (code 10: "too many tokens (at most 64)", code 11: "more than 255
// characters in a literal, group or set"), empty for any other code.
String GrepErrorText(int32_t code);

namespace detail {
// When set, MatchString leaves the automaton out and decides every text by
// the walk alone (for tests that hold the two against each other).
void ForceGrepWalk(bool force);
bool GrepWalkForced();

// A token in the form the matcher walks: the set as bits, the literal in
// place.
struct GrepStep {
  TGrepTokenAct Action;
  int32_t NumChars;
  const Char* Lit;  // Params[1..NumChars] of the token
  std::bitset<256> Set;
};
}  // namespace detail

// The matcher component: see the top of this header.
class TGrep : public TComponent {
 public:
  // IgnoreCase false, StopOnError true, SearchStartPos 1, no pattern.
  explicit TGrep(TComponent* AOwner);
  String ClassName() const override { return u"TGrep"; }

  // The pattern as set. Setting it compiles it; when StopOnError is on and
  // the pattern has an error, raises EQIVStringlError "Component "<Name>":
  // error in regular expression - <text>". The tokens compiled before the
  // error stay in place either way.
  const String& RegExp() const { return FRegExpStr; }
  void SetRegExp(const String& value);

  // Case-insensitive matching (ASCII letters only). Setting it compiles the
  // stored pattern again, without raising.
  bool IgnoreCase() const { return FIgnoreCase; }
  void SetIgnoreCase(bool value);

  // The first text position MatchString tries; never changed by the matcher.
  int32_t SearchStartPos() const { return FSrcStartPos; }
  void SetSearchStartPos(int32_t value) { FSrcStartPos = value; }

  // Whether SetRegExp raises for a bad pattern (default true).
  bool StopOnError() const { return FStopOnError; }
  void SetStopOnError(bool value) { FStopOnError = value; }

  // Where the last successful match starts (1-based).
  int32_t MatchStartPos() const { return FMatchStartPos; }
  // Where the last successful match ends (1-based, inclusive).
  int32_t MatchEndPos() const { return FMatchEndPos; }
  // The number of tokens of the compiled pattern.
  int32_t NrOfRegExpTokens() const { return FLengRegExp; }
  // The code of the last compilation (0 = no error).
  int32_t LastError() const { return FError; }

  // Compiles pattern into the token array and returns the error code (also
  // LastError). Never raises. A pattern that would need more than 64 tokens
  // or more than 255 characters in one literal run or group gives code 10 or
  // 11; characters above 255 in a set cannot be members and are left out.
  int32_t CompileRegExp(const String& pattern);

  // Searches the compiled pattern in Instring from SearchStartPos on; true
  // when found, with MatchPos = MatchStartPos and MatchEndPos set. Never
  // raises. A SearchStartPos below 1 counts as 1; more than one past the end
  // of the text finds nothing. An empty pattern matches the empty string at
  // SearchStartPos; a pattern that is one "x*" alone matches the whole text
  // from position 1 unless the text is not empty and shorter than
  // SearchStartPos. "." and a set need a character, and characters above 255
  // never match a set. Repetitions may run to the very end of the text, and
  // the position just past it is tried as a start too, so "x*$" matches any
  // text (at its end).
  bool MatchString(const String& Instring, int32_t& MatchPos);

  // A copy of token regix, the index limited to 1..NrOfRegExpTokens.
  TGrepToken GetRegExpToken(int32_t regix) const;

  // Writes one line per token and a line with the error text to the text
  // file FName (created or overwritten). File errors raise EInOutError.
  void PrintRegExp(const String& FName) const;
  template <FileSystemPath P>
  void PrintRegExp(const P& fileName) const {
    PrintRegExp(PathToString(fileName));
  }

  // The longest literal that every match contains, lower-cased when
  // IgnoreCase is on; empty when the pattern guarantees none. Callers that
  // search large texts use it to skip lines that cannot match.
  String RequiredLiteral() const;

  // True when the pattern last compiled ended inside a set ("[a-z"). The
  // matcher accepts such a pattern with the members collected so far;
  // callers that take patterns from people may rather refuse it.
  bool SetLeftOpen() const { return FSetLeftOpen; }

  // The bit-parallel automaton over the compiled pattern: it tells whether a
  // text holds a match, equal to MatchString's answer, in a few steps per
  // character. Rebuilt with every compilation.
  const TGrepAutomaton& Automaton() const { return FAutomaton; }

 private:
  class Matcher;
  void BuildSteps();

  int32_t FLengRegExp = 0;
  bool FStopOnError = true;
  TRegExp FregExp{};
  String FRegExpStr;
  bool FIgnoreCase = false;
  int32_t FError = 0;
  int32_t FMatchEndPos = 0;
  int32_t FMatchStartPos = 0;
  int32_t FSrcStartPos = 1;

  // What the matcher walks, rebuilt after every compilation.
  std::vector<detail::GrepStep> FSteps;
  // The tokens whose literal every match holds, longest first.
  std::vector<int32_t> FRequiredToks;
  // The matcher's memo tables: one per repetition loop and one per token that
  // follows a "?", numbered from 0 (-1: the token needs none).
  std::array<int8_t, kGrepMaxTokens + 2> FLoopTable{};
  std::array<int8_t, kGrepMaxTokens + 2> FEntryTable{};
  int32_t FMemoTables = 0;
  bool FSetLeftOpen = false;
  TGrepAutomaton FAutomaton;
  bool FAskAutomaton = false;  // MatchString decides with it before walking
  // Buffers reused across calls: the lower-cased text and the memo bits.
  String FLowered;
  std::vector<uint64_t> FMemo;
};

}  // namespace qiv
