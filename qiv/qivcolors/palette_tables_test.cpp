#include "qiv/qivcolors/palette_tables.h"

#include <gtest/gtest.h>

#include "qiv/platform/graphics_types.h"
#include "qiv/qivcolors/x11_colors.h"

namespace qiv {
namespace {

TEST(ColorTables, AnchorsMatchTheirNames) {
  EXPECT_EQ(ColorArray_Rainbow[0], 0x400020);   // dark violet
  EXPECT_EQ(ColorArray_Rainbow[10], 0x000040);  // dark red
  EXPECT_EQ(ColorArray_Circle[0], ColorArray_Circle[6]);
  EXPECT_EQ(ColorArray_Circle[0], clRed);
  EXPECT_EQ(ColorArray_MorgenStemning[0], clBlack);
  EXPECT_EQ(ColorArray_MorgenStemning[6], clWhite);
  EXPECT_EQ(ColorArray_Contrast[15], 0x8000FF);

  // The 16 basic colors agree with the framework's named colors.
  const TColor basic[] = {clBlack, clMaroon,  clGreen,  clOlive, clNavy, clPurple,
                          clTeal,  clGray,    clSilver, clRed,   clLime, clYellow,
                          clBlue,  clFuchsia, clAqua,   clWhite};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(PredefinedColors[i], basic[i]) << i;
  EXPECT_EQ(PredefinedColors[24], static_cast<TColor>(0xFF00000F));  // button face
  EXPECT_EQ(PredefinedColors[29], 0x20000000);                       // "default"
  EXPECT_EQ(PredefinedColors[40], 0x1FFFFFFF);                       // "none"
  EXPECT_EQ(PredefinedColors[46], static_cast<TColor>(0xFF000008));

  EXPECT_EQ(X11Colors[0], 0xFFF8F0);  // alice blue
  EXPECT_EQ(X11Colors[7], clBlack);
  EXPECT_EQ(X11Colors[144], 0x32CD9A);  // yellow green
  // The web variants repeat the basic gray, green, maroon and purple.
  EXPECT_EQ(X11Colors[136], clGray);
  EXPECT_EQ(X11Colors[137], clGreen);
  EXPECT_EQ(X11Colors[138], clMaroon);
  EXPECT_EQ(X11Colors[139], clPurple);
}

}  // namespace
}  // namespace qiv
