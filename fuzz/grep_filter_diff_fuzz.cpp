// Holds the grep tool's line filter (literal prefilter, anchored literals,
// the automaton on bytes) against the plain rule: a line is selected when
// the backtracking walk finds the pattern in its decoded text (or, for a
// plain string, when the text holds it), or the opposite with -v.
// Layout of an input: one flag byte (1 ignore case, 2 invert, 4 plain
// string), the pattern up to the first 0x0A byte, then the lines.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "qiv/dstruct/cpu_dispatch.h"
#include "qiv/platform/text.h"
#include "qiv/stringl/grep.h"
#include "tools/qiv/grep_filter.h"

namespace {

qiv::String Folded(qiv::String s) {
  for (qiv::Char& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<qiv::Char>(c + 32);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t cut = rest.find('\n');
  const std::string pattern(rest.substr(0, cut));
  std::string text(cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1));
  if (!text.empty() && text.back() != '\n') text += '\n';

  qiv::tool::GrepSettings settings;
  settings.ignoreCase = flags & 1;
  settings.invert = flags & 2;
  settings.fixed = flags & 4;
  qiv::tool::GrepFilter filter;
  std::string error;
  if (!filter.Compile({pattern}, settings, error)) return 0;

  // What the filter selects, line by line, with the wide literal search and
  // with the portable one.
  std::vector<size_t> lineStarts;
  for (size_t p = 0; p < text.size(); p = text.find('\n', p) + 1) lineStarts.push_back(p);
  const auto select = [&] {
    std::vector<bool> chosen(lineStarts.size(), false);
    size_t pos = 0, lineNo = 0;
    while (pos < text.size()) {
      size_t end = 0;
      const size_t start = filter.NextSelected(text, pos, end);
      if (start == std::string_view::npos) break;
      if (start < pos || end <= start || end > text.size() || text[end - 1] != '\n') std::abort();
      while (lineNo < lineStarts.size() && lineStarts[lineNo] < start) ++lineNo;
      if (lineNo == lineStarts.size() || lineStarts[lineNo] != start) std::abort();
      const size_t first = lineNo;
      for (; lineNo < lineStarts.size() && lineStarts[lineNo] < end; ++lineNo)
        chosen[lineNo] = true;
      if (!settings.invert && lineNo != first + 1) std::abort();  // one line per run
      pos = end;
    }
    return chosen;
  };
  const std::vector<bool> chosen = select();
  qiv::detail::ForcePortableKernels(true);
  const bool portableAgrees = select() == chosen;
  qiv::detail::ForcePortableKernels(false);
  if (!portableAgrees) std::abort();

  // The plain rule.
  qiv::TGrep grep(nullptr);
  grep.SetStopOnError(false);
  grep.SetIgnoreCase(settings.ignoreCase);
  qiv::String decodedPattern;
  qiv::tool::DecodeGrepText(pattern, decodedPattern);
  if (!settings.fixed) grep.SetRegExp(decodedPattern);
  if (settings.ignoreCase) decodedPattern = Folded(decodedPattern);
  qiv::detail::ForceGrepWalk(true);
  qiv::String line;
  std::vector<std::pair<size_t, size_t>> matches;
  for (size_t i = 0; i < lineStarts.size(); ++i) {
    const size_t from = lineStarts[i];
    const std::string_view bytes(text.data() + from, text.find('\n', from) - from);
    qiv::tool::DecodeGrepText(bytes, line);
    bool found = false;
    if (settings.fixed) {
      found = (settings.ignoreCase ? Folded(line) : line).find(decodedPattern) != qiv::String::npos;
    } else {
      int32_t at = 0;
      found = grep.MatchString(line, at);
    }
    if (chosen[i] != (found != settings.invert)) std::abort();
    // Match ranges lie in the line, in order, none empty.
    filter.FindMatches(bytes, matches);
    size_t last = 0;
    for (const auto& [a, b] : matches) {
      if (a < last || b <= a || b > bytes.size()) std::abort();
      last = b;
    }
  }
  qiv::detail::ForceGrepWalk(false);
  return 0;
}
