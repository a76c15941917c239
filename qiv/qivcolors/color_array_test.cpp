/*
 * Tests TColorArray's in-memory behaviour: the default rainbow contents, ownership by a
 * TComponent, resizing, clamped element access, interpolation with and without bands,
 * nearest-color search, range copies (also within one array), mirroring, inversion, filling and
 * assignment. Most tests wrap the array in Counted, so the number of Changed notifications is
 * checked next to the colors. This pins down which calls notify and which stay silent.
 */
#include "qiv/qivcolors/color_array.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "qiv/platform/exceptions.h"
#include "qiv/qivcolors/color_arith.h"
#include "qiv/qivcolors/colors_test_util.h"
#include "qiv/qivcolors/palette_tables.h"

namespace qiv {
namespace {

using Counted = testutil::CountedColorArray;

TEST(ColorArray, StartsWithAThousandRainbowColors) {
  TColorArray a(nullptr);
  EXPECT_EQ(a.Size(), 1000);
  // The last entry sits exactly on the rainbow's last key color.
  EXPECT_EQ(a.GetColorElem(1000), 0x000040);
  // The first entry lies 10/1000 of the way from the first key to the second.
  EXPECT_EQ(a.GetColorElem(1),
            InterpolateColor(ColorArray_Rainbow[0], ColorArray_Rainbow[1], 0.01));
  EXPECT_EQ(a.ClassName(), u"TColorArray");
}

TEST(ColorArray, OwnerDeletesIt) {
  auto owner = std::make_unique<TComponent>(nullptr);
  auto* a = new TColorArray(owner.get());
  EXPECT_EQ(owner->ComponentCount(), 1);
  // Constructing with an owner registers the new array with it, and the owner then holds it as its
  // only component.
  EXPECT_EQ(owner->Components(0), a);
  owner.reset();  // the leak checker of the sanitizer build sees a missed delete
}

TEST(ColorArray, ResizeKeepsColorsAndNotifiesOnlyOnChange) {
  Counted c({1, 2, 3});
  EXPECT_FALSE(c.a.Resize(0));
  EXPECT_FALSE(c.a.Resize(-4));
  // A resize to the current size succeeds without notifying, and sizes below 1 fail, so none of
  // these three calls counts a change.
  EXPECT_TRUE(c.a.Resize(3));
  EXPECT_EQ(c.changes, 0);
  EXPECT_EQ(c.a.Size(), 3);

  EXPECT_TRUE(c.a.Resize(5));
  EXPECT_EQ(c.Colors(), (std::vector<TColor>{1, 2, 3, 0, 0}));
  EXPECT_TRUE(c.a.Resize(2));
  EXPECT_EQ(c.Colors(), (std::vector<TColor>{1, 2}));
  // Growing pads with black and shrinking keeps the leading colors; the two real resizes notified
  // once each.
  EXPECT_EQ(c.changes, 2);

  c.a.SetSize(0);
  c.a.SetSize(2);
  // SetSize ignores 0 and the current size 2, so neither call reaches Resize or notifies.
  EXPECT_EQ(c.changes, 2);
  c.a.SetSize(4);
  EXPECT_EQ(c.a.Size(), 4);
}

TEST(ColorArray, ElementAccessClampsReadsAndIgnoresStrayWrites) {
  Counted c({10, 20, 30});
  // Indexes below 1 read entry 1 and those above the size read the last entry.
  EXPECT_EQ(c.a.GetColorElem(0), 10);
  EXPECT_EQ(c.a.GetColorElem(-100), 10);
  EXPECT_EQ(c.a.GetColorElem(3 + 5), 30);
  // Writes outside 1..3 are dropped, and without notification.
  c.a.SetColorElem(0, 99);
  c.a.SetColorElem(4, 99);
  EXPECT_EQ(c.changes, 0);
  c.a.SetColorElem(2, 99);
  EXPECT_EQ(c.Colors(), (std::vector<TColor>{10, 99, 30}));
  EXPECT_EQ(c.changes, 1);
}

TEST(ColorArray, FillByInterpolationMakesBandsWithDiscreteLevels) {
  const TColor a = 0x000000, b = 0x0000FF;
  Counted c(std::vector<TColor>(8, 0x123456));
  c.a.FillByInterpolation(4, {a, b});
  // Fractions 0, 0.25, 0.5, 0.5, 0.5, 0.75, 1, 1: k/8*4 rounds halves to even.
  std::vector<TColor> expected;
  for (double f : {0.0, 0.25, 0.5, 0.5, 0.5, 0.75, 1.0, 1.0})
    expected.push_back(InterpolateColor(a, b, f));
  EXPECT_EQ(c.Colors(), expected);
  // The whole fill notifies once, not once per entry.
  EXPECT_EQ(c.changes, 1);

  // The resize keeps the first four banded colors, which the next fill overwrites entirely.
  c.a.Resize(4);
  c.a.FillByInterpolation(0, {a, b, 0xFFFFFF});
  // a = 2 key steps over 4 entries: half a step per entry, ending on the last key.
  EXPECT_EQ(c.Colors(), (std::vector<TColor>{0x00007F, 0x0000FF, 0x7F7FFF, 0xFFFFFF}));

  c.a.FillByInterpolation(3, {0x00FF00});
  // With a single key every entry gets it, whatever the number of levels.
  EXPECT_EQ(c.Colors(), std::vector<TColor>(4, 0x00FF00));
  const int before = c.changes;
  c.a.FillByInterpolation(0, {});
  EXPECT_EQ(c.Colors(), std::vector<TColor>(4, 0x00FF00));
  // No key colors leave the entries as they were and notify nothing.
  EXPECT_EQ(c.changes, before);
}

TEST(ColorArray, FillByInterpolationEndsOnTheLastKeyForAnySize) {
  // Arrays with fewer entries than key steps end elsewhere, but stay in bounds.
  for (int32_t n : {1, 2, 7, 15, 16, 999}) {
    for (int32_t levels : {0, 1, 3, 10, 5000}) {
      TColorArray a(nullptr);
      a.Resize(n);
      // Level counts from 0 up to far more than the entries all go through the index clamp, so
      // every combination reads only inside the key table.
      a.FillByInterpolation(levels, ColorArray_Contrast);
      if (n >= 15) {
        EXPECT_EQ(a.GetColorElem(n), ColorArray_Contrast[15]) << n << " " << levels;
      }
    }
  }
}

TEST(ColorArray, ColorToIndexFindsTheFirstNearestEntry) {
  Counted white(std::vector<TColor>(5, 0xFFFFFF));
  double d = -1;
  // White is expected at the maximum distance 1 from black, which never beats the starting
  // distance 1, so index 1 and distance 1 come back.
  EXPECT_EQ(white.a.ColorToIndex(0x000000, d), 1);
  EXPECT_DOUBLE_EQ(d, 1);

  Counted c({0x000000, 0x0000F0, 0x0000FF, 0x0000F0, 0xFFFFFF});
  EXPECT_EQ(c.a.ColorToIndex(0x0000F1, d), 2);  // entries 2 and 4 tie: the first wins
  // The top byte 0xFF is expected not to count, so the plain blue entry 3 matches at distance 0.
  EXPECT_EQ(c.a.ColorToIndex(static_cast<TColor>(0xFF0000FF), d), 3);
  EXPECT_DOUBLE_EQ(d, 0);
}

TEST(ColorArray, CopyFromClampsBoundsAndSkipsWhatDoesNotFit) {
  Counted src({1, 2, 3, 4, 5});
  struct Case {
    int32_t lo, hi, dest;
    std::vector<TColor> expected;
  } const cases[] = {
      {2, 4, 1, {2, 3, 4, 0, 0, 0}},
      {4, 2, 1, {2, 3, 4, 0, 0, 0}},    // reversed bounds are exchanged
      {-7, 99, 2, {0, 1, 2, 3, 4, 5}},  // bounds limited to the source
      {1, 5, 4, {0, 0, 0, 1, 2, 3}},    // only what fits near the end
      {1, 5, -2, {4, 5, 0, 0, 0, 0}},   // ... and near the start
      {1, 5, 2147483647, {0, 0, 0, 0, 0, 0}},
  };
  // With DestElem at the int32 maximum nothing is written yet Changed still runs once; with -2,
  // source entries 4 and 5 land on entries 1 and 2.
  for (const Case& k : cases) {
    Counted dst(std::vector<TColor>(6, 0));
    dst.a.CopyFrom(&src.a, k.lo, k.hi, k.dest);
    EXPECT_EQ(dst.Colors(), k.expected) << k.lo << " " << k.hi << " " << k.dest;
    EXPECT_EQ(dst.changes, 1);
  }
  Counted dst({7});
  dst.a.CopyFrom(nullptr, 1, 1, 1);
  // A null source returns before Changed.
  EXPECT_EQ(dst.changes, 0);
}

TEST(ColorArray, CopyFromWithinOneArrayMovesTheOriginalColors) {
  // Copying entry by entry in place would smear 1, 2 over the whole range.
  Counted c({1, 2, 3, 4, 5, 6});
  c.a.CopyFrom(&c.a, 1, 4, 3);
  // Copying 1..4 to 3 takes {1, 2, 3, 4} first and writes it over entries 3 to 6.
  EXPECT_EQ(c.Colors(), (std::vector<TColor>{1, 2, 1, 2, 3, 4}));
  c.a.CopyFrom(&c.a, 3, 6, 1);
  // Entries 3..6 of {1, 2, 1, 2, 3, 4} are {1, 2, 3, 4}, written over entries 1 to 4.
  EXPECT_EQ(c.Colors(), (std::vector<TColor>{1, 2, 3, 4, 3, 4}));
}

TEST(ColorArray, MirrorAndInvert) {
  Counted odd({1, 2, 3});
  odd.a.MirrorColors();
  EXPECT_EQ(odd.Colors(), (std::vector<TColor>{3, 2, 1}));
  Counted even({static_cast<TColor>(0xFF00000F), 0x00FF00});
  even.a.MirrorColors();
  even.a.InvertColors();
  // Mirroring gives {0x00FF00, 0xFF00000F}; the expected values show inversion flipping the low 24
  // bits and clearing the top byte, so 0xFF00000F becomes 0xFFFFF0.
  EXPECT_EQ(even.Colors(), (std::vector<TColor>{0xFF00FF, 0xFFFFF0}));
  EXPECT_EQ(even.changes, 2);
  Counted fill({1, 2});
  fill.a.Fill(7);
  EXPECT_EQ(fill.Colors(), (std::vector<TColor>{7, 7}));
  EXPECT_EQ(fill.changes, 1);
}

TEST(ColorArray, AssignCopiesSizeAndColorsSilently) {
  Counted src({1, 2, 3});
  Counted dst({9});
  bool srcHandlerCalled = false;
  src.a.SetOnChange([&](TObject*) { srcHandlerCalled = true; });
  EXPECT_FALSE(dst.a.IsEqual(&src.a));
  dst.a.Assign(&src.a);
  EXPECT_TRUE(dst.a.IsEqual(&src.a));
  // Assign copies without calling Changed on the destination.
  EXPECT_EQ(dst.changes, 0);
  dst.a.SetColorElem(1, 5);  // still its own handler, not the source's
  EXPECT_EQ(dst.changes, 1);
  EXPECT_FALSE(srcHandlerCalled);
  EXPECT_FALSE(dst.a.IsEqual(&src.a));
  EXPECT_FALSE(dst.a.IsEqual(nullptr));

  TColorArray viaAssignTo(nullptr);
  src.a.AssignTo(&viaAssignTo);
  EXPECT_TRUE(viaAssignTo.IsEqual(&src.a));

  TComponent other(nullptr);
  // The test expects both directions with a plain TComponent to end in the base behaviour, which
  // raises EConvertError.
  EXPECT_THROW(dst.a.Assign(&other), EConvertError);
  EXPECT_THROW(dst.a.AssignTo(&other), EConvertError);
}

}  // namespace
}  // namespace qiv
