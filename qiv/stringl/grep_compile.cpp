// Compilation of TGrep patterns: hexadecimal escapes, then a state machine
// that turns the pattern into tokens.
#include <algorithm>

#include "qiv/platform/text.h"
#include "qiv/stringl/grep.h"
#include "qiv/stringl/hex_escapes.h"

namespace qiv {

namespace {

using Act = TGrepTokenAct;

constexpr int32_t kMaxParamChars = 255;

// Replaces every "\#hh" that does not follow a backslash by the character of
// code hh; "\\#41" stays as it is, so a backslash can still be quoted before
// "#". With ignoreCase the produced character is lower-cased as well: the rest
// of the pattern is, and an upper-case letter made here could otherwise never
// match the lower-cased text.
String ResolveHexEscapes(const String& pattern, bool ignoreCase) {
  String out;
  out.reserve(pattern.size());
  const size_t n = pattern.size();
  size_t i = 0;
  while (i < n) {
    if (pattern[i] == u'\\' && i + 1 < n && pattern[i + 1] == u'#') {
      if (i > 0 && pattern[i - 1] == u'\\') {
        out.append(pattern, i, 2);
        i += 2;
        continue;
      }
      const size_t count = std::min<size_t>(2, n - (i + 2));
      const Char c = static_cast<Char>(HexPairValue(pattern.data() + i + 2, count));
      out += ignoreCase ? LoCase(c) : c;
      i += 2 + count;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

enum class State : uint8_t { S0, S1, S2, S3, S4, S5, S6, S7 };

// The state machine over one pattern; it writes into the component's token
// array and stops at the first error.
class Compiler {
 public:
  Compiler(TRegExp& tokens, int32_t& count) : FTok(tokens), FCount(count) {}

  int32_t Run(const String& p) {
    State s = State::S0;
    size_t i = 0;
    const size_t n = p.size();
    while (i < n && FError == 0) {
      const Char c = p[i];
      // "\x" stands for x; a lone backslash at the very end is itself.
      const bool escaped = c == u'\\' && i + 1 < n;
      const Char x = escaped ? p[i + 1] : c;
      i += escaped ? 2 : 1;
      const Char op = escaped ? Char{0} : c;  // 0: a literal, whatever it is
      switch (s) {
        case State::S0:
        case State::S1:
        case State::S4:
        case State::S6:
          s = Outside(s, op, x);
          break;
        case State::S2:
        case State::S3:
          if (op == u'-' && s == State::S3) {
            // A range to the next character, which is taken as it stands.
            if (i < n) AddRange(FLastSetChar, p[i++]);
          } else if (op == u'-') {
            FError = kGrepErrMinus;
          } else if (op == u']') {
            if (s == State::S2) {
              FError = kGrepErrEmptySet;
            } else {
              if (FNegate)
                for (int cc = 0; cc < 256; ++cc) {
                  Char& m = Cur().Params[cc];
                  m = m == u'*' ? u' ' : u'*';
                }
              FNegate = false;
              s = State::S4;
            }
          } else if (op == u'^') {
            if (s == State::S2)
              FNegate = true;
            else
              FError = kGrepErrCircumflexInSet;
            s = State::S3;
          } else {
            AddRange(x, x);
            FLastSetChar = x;
            s = State::S3;
          }
          break;
        case State::S5:
          if (op == u')')
            s = State::S6;
          else if (op == u'^')
            FError = kGrepErrCircumflex;
          else
            AppendToCurrent(x);
          break;
        case State::S7:
          FError = kGrepErrAfterEol;
          break;
      }
    }
    FSetLeftOpen = FError == 0 && (s == State::S2 || s == State::S3);
    return FError;
  }

  // True when the pattern ended inside a set.
  bool SetLeftOpen() const { return FSetLeftOpen; }

 private:
  TGrepToken& Cur() { return FTok[FCount]; }

  // Starts a new token; false (error 10) when the array is full.
  bool Create(Act action, int32_t numChars) {
    if (FCount >= kGrepMaxTokens) {
      FError = kGrepErrTooManyTokens;
      return false;
    }
    ++FCount;
    Cur().Action = action;
    Cur().NumChars = numChars;
    return true;
  }

  void AppendToCurrent(Char x) {
    TGrepToken& t = Cur();
    if (t.NumChars >= kMaxParamChars) {
      FError = kGrepErrTooManyChars;
      return;
    }
    t.Params[++t.NumChars] = x;
  }

  // Adds the codes between a and b (either order) to the current set; codes
  // above 255 cannot be held and are left out.
  void AddRange(Char a, Char b) {
    const int lo = std::min(a, b), hi = std::min<int>(std::max(a, b), 255);
    for (int cc = lo; cc <= hi; ++cc) Cur().Params[cc] = u'*';
  }

  // The states outside sets and groups: S0 start, S1 after a literal, "." or
  // "^", S4 after a set, S6 after a group.
  State Outside(State s, Char op, Char x) {
    switch (op) {
      case u'$':
        if (s == State::S0) break;
        Create(Act::taEol, 0);
        return State::S7;
      case u'*':
      case u'+':
      case u'?':
        if (s == State::S0) break;
        Repeat(s, op == u'*' ? Act::taMult0 : op == u'+' ? Act::taMult1 : Act::taOpti);
        return s;
      case u'(':
        if (s == State::S6) return State::S5;  // the next group continues this token
        Create(Act::taNormal, 0);
        return State::S5;
      case u')':
        FError = kGrepErrGroupBrackets;
        return s;
      case u']':
        FError = kGrepErrSetBrackets;
        return s;
      case u'.':
        Create(Act::taAnyByte, 0);
        return State::S1;
      case u'[':
        if (Create(Act::taSet, -1)) Cur().Params.fill(u' ');
        return State::S2;
      case u'^':
        if (s != State::S0) {
          FError = kGrepErrCircumflex;
          return s;
        }
        Create(Act::taBol, 0);
        return State::S1;
      case u'-':
        if (s == State::S4) {
          FError = kGrepErrMinus;
          return s;
        }
        break;
      default:
        break;
    }
    if (s == State::S0 && (op == u'$' || op == u'*' || op == u'+' || op == u'?')) {
      FError = kGrepErrBadStart;
      return s;
    }
    // A literal: S1 extends its run, the other states start a new one.
    if (s == State::S1 && Cur().Action == Act::taNormal) {
      AppendToCurrent(x);
    } else if (Create(Act::taNormal, 1)) {
      Cur().Params[1] = x;
    }
    return State::S1;
  }

  // Applies a repetition mark to the current token.
  void Repeat(State s, Act kind) {
    TGrepToken& t = Cur();
    switch (t.Action) {
      case Act::taNormal:
        if (s == State::S6 || t.NumChars == 1) {
          t.Action = kind;
        } else if (s == State::S1) {
          // "abc*" repeats only the "c": split it off into a token of its own.
          const Char last = t.Params[t.NumChars];
          --t.NumChars;
          if (Create(kind, 1)) Cur().Params[1] = last;
        } else {
          FError = kGrepErrRepetition;
        }
        break;
      case Act::taSet:
        t.Action = kind;
        t.NumChars = -1;
        break;
      case Act::taAnyByte:
        if (s != State::S1) {
          FError = kGrepErrRepetition;
          break;
        }
        t.Action = kind;
        t.NumChars = 0;
        break;
      default:
        FError = kGrepErrRepetition;
        break;
    }
  }

  TRegExp& FTok;
  int32_t& FCount;
  int32_t FError = 0;
  Char FLastSetChar = u'A';
  bool FNegate = false;
  bool FSetLeftOpen = false;
};

}  // namespace

int32_t TGrep::CompileRegExp(const String& pattern) {
  FError = 0;
  const String p = ResolveHexEscapes(FIgnoreCase ? LowerCase(pattern) : pattern, FIgnoreCase);
  FLengRegExp = 0;
  for (TGrepToken& t : FregExp.Items) {
    t.NumChars = 0;
    t.ValidFrom = 0;
  }
  Compiler compiler(FregExp, FLengRegExp);
  FError = compiler.Run(p);
  FSetLeftOpen = compiler.SetLeftOpen();
  BuildSteps();
  return FError;
}

void TGrep::SetRegExp(const String& value) {
  FRegExpStr = value;
  CompileRegExp(FRegExpStr);
  if (FStopOnError && FError > 0) {
    String msg = ComponentErrorPrefix(Name());
    msg.append(u"error in regular expression - ").append(GrepErrorText(FError));
    throw EQIVStringlError(msg);
  }
}

void TGrep::SetIgnoreCase(bool value) {
  FIgnoreCase = value;
  CompileRegExp(FRegExpStr);
}

}  // namespace qiv
