// The pronounceable password generator.

#include "qiv/filesys/password.h"

#include <algorithm>

#include "qiv/platform/random.h"

namespace qiv {
namespace {

constexpr char16_t kVowels[] = u"aeiouy";
constexpr char16_t kConsonants[] = u"bcdfghjklmnpqrstvwxz";
constexpr char16_t kSpecials[] = u"_!$%#=";

template <std::size_t N>
Char Pick(const char16_t (&alphabet)[N]) {
  return alphabet[Random(static_cast<int32_t>(N - 1))];
}

}  // namespace

String InventPassword(int32_t Len) {
  Len = std::clamp(Len, 4, 14);
  String result;
  if (Len % 2 != 0) result += Pick(kVowels);
  for (int32_t i = 0; i < Len / 2; ++i) {
    result += Pick(kConsonants);
    result += Pick(kVowels);
  }
  const int32_t number = Random(100);
  const String digits = {static_cast<Char>(u'0' + number / 10),
                         static_cast<Char>(u'0' + number % 10)};
  result.insert(std::min<std::size_t>(6, result.size()), digits);
  return result;
}

String InventPassword(int32_t Len, bool MixedCase, bool WithSpecials) {
  String result = InventPassword(Len);
  const std::size_t n =
      static_cast<std::size_t>(std::clamp<int32_t>(Len, 0, static_cast<int32_t>(result.size())));
  if (MixedCase) {
    for (std::size_t i = 0; i < n; ++i) {
      if (RandomReal() > 0.5 && result[i] >= u'a' && result[i] <= u'z') result[i] -= u'a' - u'A';
    }
  }
  if (WithSpecials) {
    for (std::size_t i = 0; i < n; ++i) {
      if (RandomReal() <= 0.8) continue;
      const int32_t k = Random(16) + 1;
      result[i] = k <= 6 ? kSpecials[k - 1] : static_cast<Char>(u'0' + (k - 7));
    }
  }
  return result;
}

}  // namespace qiv
