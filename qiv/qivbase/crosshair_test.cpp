/*
 * Tests the defaults of TCrossHair, the count of notifications from its setters, the layer
 * clamping, the change check in SetPos and the copying between crosshairs. Each test counts
 * OnChange calls through a lambda that captures a local counter.
 */
#include "qiv/qivbase/crosshair.h"

#include <gtest/gtest.h>

#include "qiv/platform/exceptions.h"
#include "qiv/qivbase/dt_label.h"

namespace qiv {
namespace {

// Zero-initialized enumerations compare equal to chOff and psSolid.
TEST(CrossHair, ANewCrossHairHoldsZeroEverywhere) {
  const TCrossHair c;
  EXPECT_EQ(c.PosX(), 0);
  EXPECT_EQ(c.PosY(), 0);
  EXPECT_EQ(c.Color(), clBlack);
  EXPECT_EQ(c.Layer(), 0);
  EXPECT_EQ(c.Mode(), TCrossHMode::chOff);
  EXPECT_EQ(c.LineType(), TPenStyle::psSolid);
  EXPECT_EQ(c.LineWid(), 0);
}

TEST(CrossHair, PlainSetterNamesReachTheSameSettings) {
  TCrossHair c;
  int calls = 0;
  c.SetOnChange([&](TObject*) { ++calls; });
  c.SetPosX(1.5);
  c.SetPosY(2.5);
  c.SetColor(clRed);
  // 7 lies above the range and is stored as 2.
  c.SetLayer(7);
  c.SetMode(TCrossHMode::chCrossBox);
  c.SetLineType(TPenStyle::psDot);
  c.SetLineWid(3);
  // Seven setters give seven calls, since each plain name forwards to its SetCrossH setter.
  EXPECT_EQ(calls, 7);
  EXPECT_EQ(c.PosX(), 1.5);
  EXPECT_EQ(c.PosY(), 2.5);
  EXPECT_EQ(c.Color(), clRed);
  EXPECT_EQ(c.Layer(), 2);
  EXPECT_EQ(c.Mode(), TCrossHMode::chCrossBox);
  EXPECT_EQ(c.LineType(), TPenStyle::psDot);
  EXPECT_EQ(c.LineWid(), 3);
}

TEST(CrossHair, SettersAlwaysNotifyAndTheLayerIsClamped) {
  TCrossHair c;
  int calls = 0;
  c.SetOnChange([&](TObject* sender) {
    EXPECT_EQ(sender, &c);
    ++calls;
  });
  // Storing the unchanged x still notifies, unlike SetPos.
  c.SetCrossHPosX(c.PosX());
  c.SetCrossHPosY(2.5);
  c.SetCrossHColor(clRed);
  c.SetCrossHMode(TCrossHMode::chCrossBox);
  c.SetCrossHLineType(TPenStyle::psDot);
  c.SetCrossHLineWid(3);
  EXPECT_EQ(calls, 6);
  EXPECT_EQ(c.PosY(), 2.5);
  EXPECT_EQ(c.Color(), clRed);
  EXPECT_EQ(c.Mode(), TCrossHMode::chCrossBox);
  EXPECT_EQ(c.LineType(), TPenStyle::psDot);
  EXPECT_EQ(c.LineWid(), 3);

  const struct {
    int32_t value;
    int32_t stored;
  } layers[] = {{0, 1}, {-5, 1}, {1, 1}, {2, 2}, {7, 2}};
  for (const auto& l : layers) {
    calls = 0;
    c.SetCrossHLayer(l.value);
    EXPECT_EQ(c.Layer(), l.stored) << l.value;
    EXPECT_EQ(calls, 1) << l.value;
  }
}

TEST(CrossHair, SetPosNotifiesOnceAndOnlyForANewPosition) {
  TCrossHair c;
  int calls = 0;
  c.SetOnChange([&](TObject*) { ++calls; });
  // A new crosshair already sits at 0/0, so SetPos does nothing.
  c.SetPos(0, 0);
  EXPECT_EQ(calls, 0);
  // Only y differs, yet a single notification covers the move.
  c.SetPos(0, 4);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(c.PosY(), 4);
  c.SetPos(-1, 4);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(c.PosX(), -1);
}

TEST(CrossHair, AssignCopiesSettingsAndHandlerWithoutNotifying) {
  TCrossHair source;
  source.SetPos(1.5, -2);
  source.SetCrossHColor(clLime);
  source.SetCrossHLayer(2);
  source.SetCrossHMode(TCrossHMode::chBox);
  source.SetCrossHLineType(TPenStyle::psDashDot);
  source.SetCrossHLineWid(4);
  int sourceCalls = 0;
  // The handler is installed after the setup, so sourceCalls counts only calls made by later code.
  source.SetOnChange([&](TObject*) { ++sourceCalls; });

  TCrossHair target;
  target.Assign(&source);
  EXPECT_EQ(sourceCalls, 0);
  EXPECT_EQ(target.PosX(), 1.5);
  EXPECT_EQ(target.PosY(), -2);
  EXPECT_EQ(target.Color(), clLime);
  EXPECT_EQ(target.Layer(), 2);
  EXPECT_EQ(target.Mode(), TCrossHMode::chBox);
  EXPECT_EQ(target.LineType(), TPenStyle::psDashDot);
  EXPECT_EQ(target.LineWid(), 4);
  // The target calls the source's handler, which proves the handler was copied.
  target.Changed();
  EXPECT_EQ(sourceCalls, 1);

  TCrossHair viaAssignTo;
  source.AssignTo(&viaAssignTo);
  EXPECT_EQ(viaAssignTo.LineWid(), 4);
  TDTLabel other;
  // TDTLabel is a TPersistent but not a TCrossHair, so both directions raise EConvertError.
  EXPECT_THROW(target.Assign(&other), EConvertError);
  EXPECT_THROW(target.AssignTo(&other), EConvertError);
}

}  // namespace
}  // namespace qiv
