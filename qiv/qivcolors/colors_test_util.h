// qiv/qivcolors/colors_test_util.h
//
// Test helper: a color array holding given colors that counts its change
// notifications, and a way to read all its entries at once.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "qiv/qivcolors/color_array.h"

namespace qiv::testutil {

// Entries 1..Size of a.
inline std::vector<TColor> ColorsOf(const TColorArray& a) {
  std::vector<TColor> out;
  for (int32_t i = 1; i <= a.Size(); ++i) out.push_back(a.GetColorElem(i));
  return out;
}

// An array of the given colors; notifications are counted only after it is
// set up.
struct CountedColorArray {
  explicit CountedColorArray(const std::vector<TColor>& colors) {
    a.Resize(static_cast<int32_t>(colors.size()));
    for (size_t i = 0; i < colors.size(); ++i)
      a.SetColorElem(static_cast<int32_t>(i + 1), colors[i]);
    a.SetOnChange([this](TObject* sender) {
      EXPECT_EQ(sender, &a);
      ++changes;
    });
  }
  std::vector<TColor> Colors() const { return ColorsOf(a); }

  TColorArray a{nullptr};
  int changes = 0;
};

}  // namespace qiv::testutil
