// Tour lines of stringl: number formatting, string utilities, the
// regular-expression matcher, the scrambler and the normalisers.
#include <ostream>

#include "qiv/platform/text.h"
#include "qiv/stringl.h"
#include "tools/qiv/command.h"

namespace {

// Writes one tour section about stringl. It shows number formatting, tokenising, word counting,
// hex escapes, the scrambler, the normalisers, parameter extraction and UU encoding. ShowGrep then
// shows the TGrep matcher: a first and a following match, case-insensitive anchored matching, and
// a pattern that is rejected with an exception. Q wraps each string result in quotes so that
// leading and trailing spaces stay visible.
std::string Q(const qiv::String& s) {
  return "\"" + qiv::StringToUtf8(s) + "\"";
}

// TGrep: a search, the next match from MatchEndPos + 1, and a pattern error.
void ShowGrep(std::ostream& out) {
  qiv::TGrep grep(nullptr);
  grep.SetName(u"Finder");
  grep.SetRegExp(u"colou?r");
  const qiv::String text = u"color and colour";
  int32_t pos = 0;
  grep.MatchString(text, pos);
  out << "TGrep \"colou?r\" (" << grep.NrOfRegExpTokens() << " tokens) in " << Q(text) << ": "
      << grep.MatchStartPos() << ".." << grep.MatchEndPos();
  grep.SetSearchStartPos(grep.MatchEndPos() + 1);
  grep.MatchString(text, pos);
  out << ", then " << grep.MatchStartPos() << ".." << grep.MatchEndPos() << "\n";
  // The search start is set back to 1 before the new pattern; otherwise the search would begin
  // after the previous match.
  grep.SetSearchStartPos(1);
  grep.SetIgnoreCase(true);
  grep.SetRegExp(u"^[A-Z]+[0-9]*$");
  out << "IgnoreCase \"^[A-Z]+[0-9]*$\" on \"Run42\": "
      << (grep.MatchString(u"Run42", pos) ? "match" : "no match") << ", ends at "
      << grep.MatchEndPos() << "\n";
  // A rejected pattern raises EQIVStringlError, so the call is wrapped to print the message rather
  // than end the tour.
  try {
    grep.SetRegExp(u"ab$c");
  } catch (const qiv::EQIVStringlError& e) {
    out << "SetRegExp(\"ab$c\") raises: " << qiv::StringToUtf8(e.Message()) << "\n";
  }
}

void ShowStringl(std::ostream& out) {
  out << "strff(3.14159, 10, 3) = " << Q(qiv::strff(3.14159L, 10, 3))
      << ", strff(-3.5, -8, 2) = " << Q(qiv::strff(-3.5L, -8, 2))
      << ", strff(1.5E12, 10, -2) = " << Q(qiv::strff(1.5e12L, 10, -2)) << "\n";
  out << "SigDigStr(0.000123, 8, 3) = " << Q(qiv::SigDigStr(0.000123, 8, 3))
      << ", AutoFormatData(123.456, 4) = " << Q(qiv::AutoFormatData(123.456, 4))
      << ", TimeString(3723.25, 0) = " << Q(qiv::TimeString(3723.25, 0)) << "\n";
  qiv::TStrArray tokens;
  // '\\' is passed as the escape character, so the escaped ';' in "txt\;old" does not split a
  // token there.
  const int32_t n = qiv::Tokenize(u"csv;txt\\;old;dat", u";", u'\\', tokens);
  out << "Tokenize(\"csv;txt\\;old;dat\", \";\", \"\\\") gives " << n << " tokens:";
  for (const qiv::String& t : tokens) out << " " << Q(t);
  out << "\nCountWords(\"two words \") = " << qiv::CountWords(u"two words ")
      << ", ProcessHexChars(\"x\\#41y\") = " << Q(qiv::ProcessHexChars(u"x\\#41y")) << "\n";
  const qiv::String scrambled = qiv::Scramble(u"Hello");
  out << "Scramble(\"Hello\") has codes";
  // The scrambled string is shown as character codes, since its characters need not be printable.
  for (qiv::Char c : scrambled) out << " " << static_cast<int>(c);
  out << "; DeScramble gives " << Q(qiv::DeScramble(scrambled)) << "\n";
  out << "ExpandDiphthongs(\"Übel Fuß\") = " << Q(qiv::ExpandDiphthongs(u"Übel Fuß"))
      << ", ReduceStringToFN83CompliantChars(\"my file?.txt\") = "
      << Q(qiv::ReduceStringToFN83CompliantChars(u"my file?.txt")) << "\n";
  out << "ExtractParam(\"a; \\\"b; c\\\"\", 1, ';', '\"', \"-\") = "
      << Q(qiv::ExtractParam(u"a; \"b; c\"", 1, u';', u'"', u"-"))
      << ", UUEncodeStr(\"Cat\") gives the lines " << Q(qiv::UUEncodeStr(u"Cat").substr(0, 5))
      << " and \"`\"\n";
  ShowGrep(out);
}

// Key 40 puts this section after the colors section at 30 and before the streams section at 50.
qiv::tool::TourRegistrar stringlTour{40, "stringl", ShowStringl};

}  // namespace
