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
Char Pick(const detail::TPasswordDraw& draw, const char16_t (&alphabet)[N]) {
  return alphabet[draw(static_cast<uint32_t>(N - 1))];
}

// A password is a secret: its choices come from the system's secure
// generator. The process-wide generator is seeded from the clock, so
// processes started together made the same passwords, and one password gave
// away its seed.
uint32_t SecureDraw(uint32_t n) {
  return SecureRandom(n);
}

}  // namespace

namespace detail {

String InventPassword(int32_t Len, bool MixedCase, bool WithSpecials, const TPasswordDraw& draw) {
  const int32_t letters = std::clamp(Len, 4, 14);
  String result;
  if (letters % 2 != 0) result += Pick(draw, kVowels);
  for (int32_t i = 0; i < letters / 2; ++i) {
    result += Pick(draw, kConsonants);
    result += Pick(draw, kVowels);
  }
  const uint32_t number = draw(100);
  const String digits = {static_cast<Char>(u'0' + number / 10),
                         static_cast<Char>(u'0' + number % 10)};
  result.insert(std::min<std::size_t>(6, result.size()), digits);

  const std::size_t n =
      static_cast<std::size_t>(std::clamp<int32_t>(Len, 0, static_cast<int32_t>(result.size())));
  if (MixedCase) {
    for (std::size_t i = 0; i < n; ++i) {
      if (draw(2) == 1 && result[i] >= u'a' && result[i] <= u'z') result[i] -= u'a' - u'A';
    }
  }
  if (WithSpecials) {
    for (std::size_t i = 0; i < n; ++i) {
      if (draw(5) != 0) continue;  // one character in five
      const uint32_t k = draw(16) + 1;
      result[i] = k <= 6 ? kSpecials[k - 1] : static_cast<Char>(u'0' + (k - 7));
    }
  }
  return result;
}

}  // namespace detail

String InventPassword(int32_t Len) {
  return detail::InventPassword(Len, false, false, SecureDraw);
}

String InventPassword(int32_t Len, bool MixedCase, bool WithSpecials) {
  return detail::InventPassword(Len, MixedCase, WithSpecials, SecureDraw);
}

}  // namespace qiv
