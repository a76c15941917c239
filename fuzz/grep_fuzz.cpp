// Compiles arbitrary bytes as a TGrep pattern and matches it against
// arbitrary text, walking from one match to the next as a caller would.
// Layout of an input: one flag byte, the pattern up to the first 0x0A byte,
// then the text. Bytes from 0xF0 on become characters above 255.
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_text.h"
#include "qiv/stringl/grep.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qiv::fuzz::PatternInput in;
  if (!qiv::fuzz::SplitPatternInput(data, size, in)) return 0;
  const uint8_t flags = in.Flags;
  const qiv::String& pattern = in.Pattern;
  const qiv::String& text = in.Text;

  qiv::TGrep grep(nullptr);
  grep.SetStopOnError(false);
  grep.SetIgnoreCase(flags & 1);
  grep.SetRegExp(pattern);
  for (int32_t k = -1; k <= grep.NrOfRegExpTokens() + 1; ++k) grep.GetRegExpToken(k);
  grep.RequiredLiteral();

  // Every match from the chosen start on; each step moves forward.
  grep.SetSearchStartPos(static_cast<int32_t>(flags >> 4) - 2);
  int32_t pos = 0;
  for (size_t guard = 0; guard <= text.size() + 1; ++guard) {
    if (!grep.MatchString(text, pos)) break;
    const int32_t end = grep.MatchEndPos();
    if (end < grep.SearchStartPos()) break;
    grep.SetSearchStartPos(end + 1);
  }
  if (flags & 2) grep.PrintRegExp(u"/dev/null");
  return 0;
}
