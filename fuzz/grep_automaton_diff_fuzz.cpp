// Holds the bit-parallel automaton against the backtracking walk: both must
// say the same about whether a text holds a match, for any pattern, with
// IgnoreCase off and on, and from a later start too.
// Layout of an input: one flag byte, the pattern up to the first 0x0A byte,
// then the text. Bytes from 0xF0 on become characters above 255.
#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_text.h"
#include "qiv/platform/text.h"
#include "qiv/stringl/grep.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qiv::fuzz::PatternInput in;
  if (!qiv::fuzz::SplitPatternInput(data, size, in)) return 0;
  const uint8_t flags = in.Flags;
  const qiv::String& pattern = in.Pattern;
  const qiv::String& text = in.Text;
  const size_t from = std::min<size_t>(flags >> 4, text.size());

  for (const bool ignoreCase : {false, true}) {
    qiv::TGrep grep(nullptr);
    grep.SetStopOnError(false);
    grep.SetIgnoreCase(ignoreCase);
    grep.SetRegExp(pattern);
    const qiv::TGrepAutomaton& automaton = grep.Automaton();
    if (!automaton.Usable()) continue;
    grep.SetSearchStartPos(static_cast<int32_t>(from + 1));
    int32_t pos = 0;
    qiv::detail::ForceGrepWalk(true);
    const bool walk = grep.MatchString(text, pos);
    qiv::detail::ForceGrepWalk(false);
    // MatchString gives a lone "x*" and a "^" from a later start answers of
    // their own; the automaton is not asked there.
    const bool loneStar = grep.NrOfRegExpTokens() == 1 &&
                          grep.GetRegExpToken(1).Action == qiv::TGrepTokenAct::taMult0;
    const bool lateBol = from > 0 && grep.GetRegExpToken(1).Action == qiv::TGrepTokenAct::taBol;
    if (loneStar || lateBol) continue;
    const qiv::String rest = text.substr(from);
    if (automaton.Contains(rest.data(), rest.size()) != walk) std::abort();
    // The byte path over the same characters, where they fit in bytes.
    std::string bytes;
    bool narrow = true;
    for (qiv::Char c : rest) {
      narrow &= c < 256;
      bytes += static_cast<char>(c);
    }
    if (narrow &&
        automaton.Contains(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) != walk)
      std::abort();
    // Before its first start character a text holds no match.
    std::bitset<256> starts;
    if (automaton.StartChars(starts)) {
      size_t first = 0;
      while (first < rest.size() && !(rest[first] < 256 && starts[rest[first]])) ++first;
      if (automaton.Contains(rest.data() + first, rest.size() - first) != walk) std::abort();
    }
    // A pattern that takes no character above 127 may be given UTF-8 bytes.
    if (automaton.AsciiOnly()) {
      const std::string utf8 = qiv::StringToUtf8(rest);
      if (automaton.Contains(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size()) != walk)
        std::abort();
    }
    // The automaton inside MatchString changes no answer.
    if (grep.MatchString(text, pos) != walk) std::abort();
  }
  return 0;
}
