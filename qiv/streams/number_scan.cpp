/*
 * Both scanners pull bytes through a TByteReader and call its Finish before returning, so the
 * stream ends just after the byte that stopped the number. The integer scanner is a straight loop.
 * The floating-point scanner classifies each byte (Classify), steps a state machine (NextState),
 * copies the accepted bytes into normalized text and hands that text to RealFromScannedText.
 */
#include "qiv/streams/number_scan.h"

#include "qiv/platform/text.h"
#include "qiv/qivbase/xml_value_scan.h"
#include "qiv/streams/byte_reader.h"

namespace qiv {

int32_t ScanStreamDecimal(TStream& stream) {
  detail::TByteReader reader(stream);
  uint8_t b = 0;
  bool have = reader.Next(b);
  while (have && (b == ' ' || b == 10 || b == 13)) have = reader.Next(b);
  bool negative = false;
  if (have && (b == '-' || b == '+')) {
    negative = b == '-';
    have = reader.Next(b);
  }
  // Unsigned arithmetic: the value wraps at 32 bits instead of overflowing.
  uint32_t value = 0;
  while (have && b >= '0' && b <= '9') {
    value = value * 10u + static_cast<uint32_t>(b - '0');
    have = reader.Next(b);
  }
  // The byte that ended the number was already handed out, so it counts as consumed.
  reader.Finish();
  // Negating in unsigned keeps "-2147483648" exact: 2147483648 wraps to the bit pattern of the
  // int32_t minimum.
  return static_cast<int32_t>(negative ? 0u - value : value);
}

namespace {

// The scanner's states; kDone and kNoNumber stop it.
enum TFPState : int8_t {
  kNoNumber = -1,
  kStart = 1,
  kAfterSign = 2,
  kIntDigits = 3,
  kAfterSep = 4,
  kFracDigits = 5,
  kAfterE = 6,
  kAfterExpSign = 7,
  kExpDigits = 8,
  kDone = 9,
};

enum TFPClass : int8_t { kSep, kSign, kDigit, kExp, kWhite, kOther };

TFPClass Classify(uint8_t c, int32_t decSepMode) {
  if ((c == '.' && (decSepMode == 1 || decSepMode == 3)) ||
      (c == ',' && (decSepMode == 2 || decSepMode == 3)))
    return kSep;
  if (c == '+' || c == '-') return kSign;
  if (c >= '0' && c <= '9') return kDigit;
  // Only upper-case E is checked, because the caller upper-cases letters first.
  if (c == 'E') return kExp;
  if (c == ' ' || c == 9 || c == 10 || c == 13) return kWhite;
  return kOther;
}

TFPState NextState(TFPState s, TFPClass k, bool allowExponent) {
  // Without exponents an E simply ends the number, as in "4e3" giving 4.
  const TFPState afterE = allowExponent ? kAfterE : kDone;
  switch (s) {
    case kStart:
      switch (k) {
        case kSep:
          return kAfterSep;
        case kSign:
          return kAfterSign;
        case kDigit:
          return kIntDigits;
        case kWhite:
          return kStart;
        default:
          return kNoNumber;
      }
    case kAfterSign:
      if (k == kSep) return kAfterSep;
      return k == kDigit ? kIntDigits : kNoNumber;
    case kIntDigits:
      switch (k) {
        case kSep:
          return kAfterSep;
        case kDigit:
          return kIntDigits;
        case kExp:
          return afterE;
        default:
          return kDone;
      }
    case kAfterSep:
    case kFracDigits:
      switch (k) {
        case kSep:
          return kNoNumber;
        case kDigit:
          return kFracDigits;
        case kExp:
          return afterE;
        default:
          return kDone;
      }
    case kAfterE:
      if (k == kSign) return kAfterExpSign;
      return k == kDigit ? kExpDigits : kNoNumber;
    case kAfterExpSign:
      return k == kDigit ? kExpDigits : kNoNumber;
    case kExpDigits:
      return k == kDigit ? kExpDigits : kDone;
    default:
      return s;
  }
}

// Exponent digits beyond this value are read but not kept, so the text
// always converts within the extended range (before the final clamp).
constexpr int32_t kMaxExponent = 4200;

}  // namespace

double ScanStreamFPNum(TStream& stream, bool allowExponent, int32_t decSepMode) {
  detail::TByteReader reader(stream);
  String text;
  int32_t exponent = 0;
  bool exponentCapped = false;
  TFPState state = kStart;
  while (state != kDone && state != kNoNumber) {
    uint8_t c = 0;
    // The end of the stream reads as a character that ends a number.
    if (!reader.Next(c)) c = 'Z';
    if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
    const TFPClass k = Classify(c, decSepMode);
    state = NextState(state, k, allowExponent);
    // Characters that end or reject the number are not stored, and neither is the whitespace
    // skipped before it.
    if (state == kDone || state == kNoNumber || c <= ' ') continue;
    if (state == kExpDigits) {
      if (exponentCapped) continue;
      const int32_t next = exponent * 10 + (c - '0');
      // Worked: "1E99999" keeps 9, 99 and 999; then 9999 exceeds 4200, so the text becomes "1E999"
      // and the remaining digits are only consumed.
      if (next > kMaxExponent) {
        exponentCapped = true;
        continue;
      }
      exponent = next;
    }
    // Either separator is stored as '.', so the conversion sees one form.
    text.push_back(k == kSep ? u'.' : static_cast<Char>(c));
  }
  reader.Finish();
  // Example: "- 5" is rejected at the blank after the sign.
  if (state == kNoNumber) return 0.0;
  return static_cast<double>(detail::RealFromScannedText(std::move(text)));
}

}  // namespace qiv
