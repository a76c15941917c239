/*
 * Implements TColorArray's palette storage: a vector of colors addressed from 1, with FNColors
 * kept equal to the vector's length by every method that resizes it. Allocation goes through
 * AllocateOrRaise, which turns bad_alloc and length_error into EQIVColArrayError. Each method that
 * changes entries or the size ends by calling Changed, so an OnChange handler sees the new state;
 * Assign copies without notifying. FillByInterpolation and ColorToIndex read the colors and the
 * FNColors that the constructor and Resize set up.
 */
#include "qiv/qivcolors/color_array.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "qiv/qivbase/errors.h"
#include "qiv/qivcolors/color_arith.h"
#include "qiv/qivcolors/color_channels.h"
#include "qiv/qivcolors/palette_tables.h"

namespace qiv {

namespace {

// Runs allocate(); a failed allocation becomes EQIVColArrayError with the
// component's prefix and the given text.
template <typename F>
void AllocateOrRaise(const TComponent& component, const char16_t* what, F&& allocate) {
  // Only these two allocation errors are translated; any other exception from allocate passes
  // through unchanged.
  try {
    allocate();
  } catch (const std::bad_alloc&) {
    throw EQIVColArrayError(ComponentErrorPrefix(component.Name()) + what);
  } catch (const std::length_error&) {
    throw EQIVColArrayError(ComponentErrorPrefix(component.Name()) + what);
  }
}

}  // namespace

TColorArray::TColorArray(TComponent* AOwner) : TComponent(AOwner) {
  AllocateOrRaise(*this, u"not enough memory on heap", [&] { FColArray.assign(1000, 0); });
  // FNColors must be set before the fill, because FillByInterpolation loops over 1..FNColors.
  FNColors = 1000;
  FillByInterpolation(0, ColorArray_Rainbow);
}

void TColorArray::Assign(TPersistent* Source) {
  if (auto* src = dynamic_cast<TColorArray*>(Source)) {
    // Self-assignment returns at once without touching the vector.
    if (src == this) return;
    AllocateOrRaise(*this, u"not enough memory", [&] { FColArray = src->FColArray; });
    // The size is copied only after the vector copy succeeded, so a failed copy leaves both as
    // they were; the source's OnChange handler is not copied and Changed is not called.
    FNColors = src->FNColors;
    return;
  }
  TComponent::Assign(Source);
}

void TColorArray::AssignTo(TPersistent* Dest) {
  if (!AssignToSameClass(*this, Dest)) TComponent::AssignTo(Dest);
}

void TColorArray::Changed() {
  if (FOnChange) FOnChange(this);
}

void TColorArray::SetSize(int32_t value) {
  if (value > 0 && value != FNColors) Resize(value);
}

bool TColorArray::Resize(int32_t n) {
  if (n == FNColors) return true;
  if (n < 1) return false;
  AllocateOrRaise(*this, u"not enough memory",
                  [&] { FColArray.resize(static_cast<std::size_t>(n), 0); });
  // FNColors is updated only after the resize succeeded, so an exception from AllocateOrRaise
  // leaves it matching the vector.
  FNColors = n;
  Changed();
  return true;
}

TColor TColorArray::GetColorElem(int32_t ix) const {
  if (FColArray.empty()) return 0;
  // Clamping to 1..FNColors maps, for three entries, index 0 or -100 to entry 1 and index 8 to
  // entry 3.
  return FColArray[static_cast<std::size_t>(std::clamp(ix, 1, FNColors) - 1)];
}

void TColorArray::SetColorElem(int32_t ix, TColor Value) {
  if (ix < 1 || ix > FNColors) return;
  FColArray[static_cast<std::size_t>(ix - 1)] = Value;
  Changed();
}

void TColorArray::Fill(TColor Color) {
  std::fill(FColArray.begin(), FColArray.end(), Color);
  Changed();
}

void TColorArray::FillByInterpolation(int32_t DiscreteLevels, const std::vector<TColor>& Colors) {
  if (Colors.empty()) return;
  const double n = FNColors;
  const int32_t a = static_cast<int32_t>(Colors.size()) - 1;
  for (int32_t k = 1; k <= FNColors; ++k) {
    double b = k;
    if (DiscreteLevels > 0) {
      // The entry's position k/n is rounded to one of DiscreteLevels bands, then back to an entry
      // number; for n = 8 and 4 levels, k = 3 gives 1.5, rounded to band 2, then b = 2 * 2 = 4.
      const double band = static_cast<double>(detail::RoundHalfEven(k / n * DiscreteLevels));
      b = static_cast<double>(detail::RoundHalfEven(band * (n / DiscreteLevels)));
    }
    // b never exceeds the size, so index stays below a; the upper limit only
    // guards against rounding and the single key color (a = 0).
    const int64_t index =
        std::clamp<int64_t>(detail::TruncateToInt(a * (b - 1) / n), 0, std::max(a - 1, 0));
    // The fraction is measured from the chosen key, so for a = 1, n = 8, b = 4 it is 0.5; at b = n
    // it reaches 1 on the last key because index is at most a - 1.
    const double fraction = a * b / n - static_cast<double>(index);
    const auto i = static_cast<std::size_t>(index);
    FColArray[static_cast<std::size_t>(k - 1)] = InterpolateColor(
        Colors[i], Colors[std::min<std::size_t>(i + 1, Colors.size() - 1)], fraction);
  }
  Changed();
}

int32_t TColorArray::ColorToIndex(TColor Color, double& distance) const {
  distance = 1.0;
  int32_t result = 1;
  for (int32_t i = 1; i <= FNColors; ++i) {
    // The comparison is strict, so a tie keeps the earlier entry and a distance of exactly 1 never
    // replaces the starting index 1.
    const double d = RGBColorDistance(Color, FColArray[static_cast<std::size_t>(i - 1)]);
    if (d < distance) {
      distance = d;
      result = i;
    }
  }
  return result;
}

void TColorArray::CopyFrom(const TColorArray* ColArraySource, int32_t SourceElemLo,
                           int32_t SourceElemHi, int32_t DestElem) {
  if (!ColArraySource) return;
  const int32_t srcSize = ColArraySource->FNColors;
  int32_t lo = std::clamp(SourceElemLo, 1, srcSize);
  int32_t hi = std::clamp(SourceElemHi, 1, srcSize);
  if (hi < lo) std::swap(lo, hi);
  // The range is taken before writing, so that copying within one array
  // (overlapping ranges included) moves the original colors instead of
  // repeating entries already overwritten.
  const std::vector<TColor> range(ColArraySource->FColArray.begin() + (lo - 1),
                                  ColArraySource->FColArray.begin() + hi);
  for (std::size_t j = 0; j < range.size(); ++j) {
    // 64-bit arithmetic keeps a DestElem near the int32 maximum from overflowing; such positions
    // fall outside the array and are skipped.
    const int64_t dest = int64_t{DestElem} + static_cast<int64_t>(j);
    if (dest >= 1 && dest <= FNColors) FColArray[static_cast<std::size_t>(dest - 1)] = range[j];
  }
  // Changed is called even when no destination entry fell inside the array.
  Changed();
}

void TColorArray::MirrorColors() {
  std::reverse(FColArray.begin(), FColArray.end());
  Changed();
}

void TColorArray::InvertColors() {
  for (TColor& c : FColArray) c = InvertColor(c);
  Changed();
}

bool TColorArray::IsEqual(const TColorArray* OtherColorArray) const {
  // Sizes are compared first, so arrays of different lengths give false before the element-wise
  // vector comparison.
  return OtherColorArray && OtherColorArray->FNColors == FNColors &&
         OtherColorArray->FColArray == FColArray;
}

}  // namespace qiv
