// Finds lines that match a pattern with TGrep, the library's small matcher:
// the match positions, case-blind matching, and what a bad pattern gives.
#include <cstdio>
#include <vector>

#include "qiv/qiv.h"

int main() {
  qiv::Initialize();

  const std::vector<qiv::String> lines = {u"Colour calibration done", u"color map: rainbow",
                                          u"COLOR depth 24", u"no match here",
                                          u"run 12: 3 colours"};

  qiv::TGrep grep(nullptr);
  grep.SetName(u"colorFinder");  // named in its error messages
  // "?" makes the character before it optional; positions are 1-based.
  grep.SetRegExp(u"colou?r");
  for (bool ignoreCase : {false, true}) {
    grep.SetIgnoreCase(ignoreCase);
    std::printf("colou?r, %s:\n", ignoreCase ? "ignoring case" : "case as written");
    for (const qiv::String& line : lines) {
      int32_t pos = 0;
      if (grep.MatchString(line, pos))
        std::printf("  %-26s match at %d..%d\n", qiv::StringToUtf8(line).c_str(), pos,
                    grep.MatchEndPos());
    }
  }

  // Anchors, sets and repetition: a line that starts with a word of letters
  // followed by a blank and digits.
  grep.SetIgnoreCase(false);
  grep.SetRegExp(u"^[a-z]+ [0-9]+");
  std::printf("^[a-z]+ [0-9]+:\n");
  for (const qiv::String& line : lines) {
    int32_t pos = 0;
    if (grep.MatchString(line, pos))
      std::printf("  %s (matched \"%s\")\n", qiv::StringToUtf8(line).c_str(),
                  qiv::StringToUtf8(line.substr(static_cast<size_t>(pos - 1),
                                                static_cast<size_t>(grep.MatchEndPos() - pos + 1)))
                      .c_str());
  }

  // A bad pattern: CompileRegExp never raises and returns an error code;
  // SetRegExp raises EQIVStringlError while StopOnError is on (the default).
  const int32_t code = grep.CompileRegExp(u"ab^c");
  std::printf("ab^c: error %d, %s\n", code, qiv::StringToUtf8(qiv::GrepErrorText(code)).c_str());
  try {
    grep.SetRegExp(u"*x");
  } catch (const qiv::EQIVStringlError& e) {
    std::printf("*x: %s\n", e.what());
  }

  qiv::Finalize();
  return 0;
}
