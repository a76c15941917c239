/*
 * Formats values as short texts. Truth values come from a fixed table chosen by mode, characters
 * are repeated, and text is looked up in a list by 1-based position. Elapsed seconds are split
 * into hours, minutes, seconds and hundredths, then joined in one of six clock layouts through a
 * shared field writer that pads to two characters.
 */
#include "qiv/stringl/value_text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "qiv/platform/text.h"

namespace qiv {

String BoolToStr(bool value, int32_t mode) {
  // Each row holds the false text and then the true text, so value indexes a row directly.
  static const std::array<std::array<const char16_t*, 2>, 8> kForms{{
      {u"FALSE", u"TRUE"},
      {u"F", u"T"},
      {u".F.", u".T."},
      {u"0", u"1"},
      {u"0", u"-1"},
      {u"00", u"FF"},
      {u"NO", u"YES"},
      {u"BAD", u"GOOD"},
  }};
  // Any mode outside 0..7 falls back to row 0.
  if (mode < 0 || mode >= static_cast<int32_t>(kForms.size())) mode = 0;
  return kForms[static_cast<size_t>(mode)][value ? 1 : 0];
}

String BinString(bool value, const String& ifTrue, const String& ifFalse) {
  return value ? ifTrue : ifFalse;
}

String MultiChar(Char c, int32_t count) {
  // A count of 0 or below still gives one character; 1000 gives 255.
  return String(std::clamp(count, 1, 255), c);
}

int32_t StringIx(const String& text, const std::vector<String>& list) {
  return StringIx(text, true, list);
}

// A linear scan that returns the first match, so a later duplicate in the list is never reported;
// an empty list gives 0.
int32_t StringIx(const String& text, bool caseSensitive, const std::vector<String>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (caseSensitive ? list[i] == text : SameText(list[i], text)) {
      return static_cast<int32_t>(i + 1);
    }
  }
  return 0;
}

namespace {

// An integer right-aligned in two characters (wider when it needs more), the
// leading blank turned into "0" when zero-padded.
void AppendField(String& out, int64_t v, bool zeroPadded) {
  // A value of 5 becomes "05" or " 5"; 100 stays "100", since only texts shorter than two
  // characters are padded.
  String digits = IntToStr(v);
  if (digits.size() < 2) digits.insert(digits.begin(), zeroPadded ? u'0' : u' ');
  out += digits;
}

}  // namespace

String TimeString(double seconds, uint8_t format) {
  if (format > 5) return String();
  // The hour count is kept whole rather than cut to 16 bits, so that long
  // runs (above 65535 hours) still show their true duration; the clamp only
  // guards the integer conversion.
  const Extended s = std::isnan(seconds) ? 0 : std::clamp<Extended>(seconds, 0, 1e15L);
  // NaN is tested separately because std::clamp would pass it through unchanged. Example: 3723.25
  // gives hours 1, minutes 2 (123.25 / 60 cut to a whole number), secs 3 and hundredths 25.
  const int64_t hours = static_cast<int64_t>(s / 3600);
  const int64_t minutes = static_cast<int64_t>((s - hours * 3600.0L) / 60);
  const int64_t secs = static_cast<int64_t>(s - hours * 3600.0L - minutes * 60.0L);
  // Hundredths are truncated, not rounded.
  const int64_t hundredths = static_cast<int64_t>((s - std::floor(s)) * 100);

  String out;
  switch (format) {
    case 0:
    case 1:
    case 4:
      AppendField(out, hours, true);
      out += u':';
      AppendField(out, minutes, true);
      if (format == 4) break;
      out += u':';
      AppendField(out, secs, true);
      if (format == 0) {
        out += u'.';
        AppendField(out, hundredths, true);
      }
      break;
    case 2:
    case 3:
      AppendField(out, hours, false);
      out += u'h';
      AppendField(out, minutes, true);
      if (format == 3) {
        out += u'\'';
        AppendField(out, secs, true);
        out += u'"';
      }
      break;
    default: {  // 5: the 12-hour clock
      // Hour 0 shows as 12 and hours above 12 lose 12, so 13:05 gives " 1:05p"; hour 12 stays 12
      // and takes "p".
      const int64_t h = hours == 0 ? 12 : (hours > 12 ? hours - 12 : hours);
      AppendField(out, h, false);
      out += u':';
      AppendField(out, minutes, true);
      out += hours < 12 ? u'a' : u'p';
    }
  }
  return out;
}

}  // namespace qiv
