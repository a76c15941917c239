// Feeds arbitrary text to the platform's parsers: integer and real
// conversions (the Try forms must agree with the raising ones), variant
// conversions from text, DOS mask matching of file names that need not be
// UTF-8, and a string list's text.
#include <cmath>
#include <cstdint>
#include <string>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/file_utils.h"
#include "qiv/platform/string_list.h"
#include "qiv/platform/text.h"
#include "qiv/platform/variant.h"

namespace {

// Bytes above 0xF0 become characters beyond the 8-bit range.
qiv::String ToText(const uint8_t* data, size_t size) {
  qiv::String s(size, u' ');
  for (size_t i = 0; i < size; ++i)
    s[i] = data[i] >= 0xF0 ? static_cast<qiv::Char>(0x2000 + data[i]) : data[i];
  return s;
}

void Numbers(const qiv::String& s) {
  int32_t i32 = 0;
  const bool okInt = qiv::TryStrToInt(s, i32);
  try {
    if (qiv::StrToInt(s) != i32 || !okInt) __builtin_trap();
  } catch (const qiv::EConvertError&) {
    if (okInt) __builtin_trap();
  }
  int64_t i64 = 0;
  // Every 32-bit integer text is a 64-bit one with the same value, except
  // hexadecimal texts, which the 32-bit reader takes as 32-bit patterns
  // ("$FFFFFFFF" is -1 as a 32-bit integer and 4294967295 as a 64-bit one,
  // "-$FFFFFFFF" is 1 and -4294967295): there the low 32 bits agree.
  if (okInt && !qiv::TryStrToInt64(s, i64)) __builtin_trap();
  const bool hex = s.find_first_of(u"$xX") != qiv::String::npos;
  if (okInt && (hex ? static_cast<int32_t>(static_cast<uint32_t>(i64)) != i32 : i64 != i32))
    __builtin_trap();

  qiv::Extended x = 0;
  const bool okFloat = qiv::TryStrToFloat(s, x);
  try {
    const qiv::Extended y = qiv::StrToFloat(s);
    if (!okFloat || !(y == x || (std::isnan(y) && std::isnan(x)))) __builtin_trap();
  } catch (const qiv::EConvertError&) {
    if (okFloat) __builtin_trap();
  }
  // The double form reads the same texts, except numbers beyond its range,
  // to the same value (within the one unit that rounding twice may cost).
  double d = 0;
  if (qiv::TryStrToFloat(s, d)) {
    const double near = static_cast<double>(x);
    if (!okFloat || !(d == near || std::nextafter(d, near) == near || std::isnan(d)))
      __builtin_trap();
  } else if (okFloat && std::isfinite(static_cast<double>(x))) {
    __builtin_trap();
  }
}

// Text that holds no number raises EConvertError, a number beyond the
// currency range EIntOverflow; both are answers, not faults.
void VariantText(const qiv::String& s) {
  const qiv::Variant v(s);
  if (qiv::VarToStr(v) != s) __builtin_trap();
  const auto answer = [](auto convert) {
    try {
      (void)convert();
    } catch (const qiv::Exception&) {
    }
  };
  answer([&] { return v.AsInt64(); });
  answer([&] { return v.AsDouble(); });
  answer([&] { return v.AsBoolean(); });
  answer([&] { return v.AsCurrencyScaled(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qiv::String text = ToText(data, size);
  Numbers(text);
  VariantText(text);

  // Name and mask are split at the first NUL; "*" matches every name. The
  // name is file-name bytes as the disk gives them, mostly not UTF-8.
  const size_t cut = text.find(u'\0');
  const qiv::String name = qiv::FileNameToString(
      std::string(reinterpret_cast<const char*>(data), cut == qiv::String::npos ? size : cut));
  const qiv::String mask = cut == qiv::String::npos ? qiv::String() : text.substr(cut + 1);
  (void)qiv::MatchesMask(name, mask);
  (void)qiv::MatchesMask(mask, name);
  if (!qiv::MatchesMask(name, u"*")) __builtin_trap();

  // A list's own text reads back to the same list.
  qiv::TStringList list;
  list.SetText(text);
  const qiv::String once = list.Text();
  qiv::TStringList again;
  again.SetText(once);
  if (again.Count() != list.Count() || again.Text() != once) __builtin_trap();
  return 0;
}
