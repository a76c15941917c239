/*
 * Counts strings in two parallel lists, texts and counts, which stay the same length; the public
 * index is 1-based over both lists. Add finds a string by linear search.
 */
#include "qiv/dstruct/string_accu.h"

#include <algorithm>

#include "qiv/dstruct/alloc_error.h"

namespace qiv {

TStringAccu::TStringAccu(TComponent* AOwner) : TComponent(AOwner) {}

void TStringAccu::Add(const String& AString) {
  const auto it = std::find(FStrArray.begin(), FStrArray.end(), AString);
  if (it != FStrArray.end()) {
    ++FCntArray[static_cast<std::size_t>(it - FStrArray.begin())];
    return;
  }
  // If pushing the count fails, the string is popped again, so both lists keep equal length; FSize
  // grows only after both pushes succeed.
  detail::AllocateOrRaise(*this, [&] {
    FStrArray.push_back(AString);
    try {
      FCntArray.push_back(1);
    } catch (...) {
      FStrArray.pop_back();  // keep both lists the same length
      throw;
    }
  });
  ++FSize;
}

String TStringAccu::GetString(int32_t ix) const {
  // Index ix maps to slot ix-1; ix outside 1..FSize gives an empty string instead of an error.
  if (ix < 1 || ix > FSize) return String();
  return FStrArray[static_cast<std::size_t>(ix - 1)];
}

int32_t TStringAccu::GetCount(int32_t ix) const {
  if (ix < 1 || ix > FSize) return 0;
  return FCntArray[static_cast<std::size_t>(ix - 1)];
}

void TStringAccu::Clear() {
  FStrArray.clear();
  FCntArray.clear();
  FSize = 0;
}

}  // namespace qiv
