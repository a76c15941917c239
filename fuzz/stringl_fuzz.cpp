// Feeds arbitrary text to the string routines that parse their input (escape
// decoding, tokenising, fields, words, character sets, line reading) and
// arbitrary 80-bit values, widths and decimals to the number formatters.
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_text.h"
#include "qiv/qivbase/base_format.h"
#include "qiv/stringl.h"

namespace {

int32_t Int32At(const uint8_t* data, size_t size, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4 && at + i < size; ++i) v |= uint32_t{data[at + i]} << (8 * i);
  return static_cast<int32_t>(v);
}

void FuzzNumbers(const uint8_t* data, size_t size) {
  if (size < 10) return;
  qiv::Extended v = 0;
  std::memcpy(&v, data, 10);
  // Small widths and decimals most of the time; the raw ones now and then.
  const int32_t width = Int32At(data, size, 10);
  const int32_t decimals = Int32At(data, size, 14);
  const int32_t w = (width % 300);
  const int32_t d = (decimals % 40);
  qiv::BaseFormat(v, w, d);
  qiv::BaseFormat(v, width, decimals);
  qiv::strff(v, w, d);
  qiv::strff(v, w, qiv::kStrffScientific);
  qiv::strffForcePlus(v, width, decimals);
  const double x = static_cast<double>(v);
  qiv::FormatData(x, w, d);
  qiv::SigDigStr(x, w, d, true);
  qiv::SigDigStr(x, width, decimals);
  qiv::AutoFormatData(x, decimals);
  qiv::TimeString(x, static_cast<uint8_t>(decimals));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzNumbers(data, size);
  const qiv::String text = qiv::fuzz::ToText(data, size);
  const qiv::String head = text.substr(0, size % 4);
  const int32_t n = static_cast<int32_t>(size);

  qiv::ProcessHexChars(text);
  qiv::TStrArray tokens;
  qiv::Tokenize(text, head, tokens);
  qiv::Tokenize(text, head, u'\\', tokens);
  for (int32_t i = -1; i < 5; ++i) qiv::ExtractSubString(text, i, head);
  qiv::StringContains(text, head + text);
  qiv::StringContainsOtherThan(head, text);
  qiv::ReplaceStringInString(text, head, text, true);
  qiv::NumberedPos(head, text, n / 3, 2, true);
  qiv::CountWords(text);
  for (int32_t p = -1; p <= n + 1; p += 7) qiv::ExtractWordFromString(text, p);
  for (int32_t mode = 0; mode <= 5; ++mode) {
    int32_t pos = 1;
    bool atEnd = false;
    for (int32_t guard = 0; !atEnd && guard <= n + 1; ++guard) {
      qiv::ReadLnString(text, pos, atEnd, mode);
    }
  }
  qiv::DeScramble(qiv::Scramble(text));
  qiv::ExpandDiphthongs(text);
  qiv::CapitalizeString(text);
  qiv::IsAbbreviation(text);
  qiv::AbbrevString(text, n / 2 - 3);
  return 0;
}
