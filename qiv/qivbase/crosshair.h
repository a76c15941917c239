// qiv/qivbase/crosshair.h
//
// Where and how a chart draws a crosshair. The object only holds the
// settings and tells its owner of changes through OnChange; a new object
// holds zero in every field (position 0/0, black, chOff, psSolid, width 0,
// layer 0) until the owner sets what it wants.
#pragma once

#include <cstdint>

#include "qiv/platform/graphics_types.h"
#include "qiv/platform/object.h"
#include "qiv/platform/types.h"
#include "qiv/qivbase/enums.h"

namespace qiv {

// The crosshair a chart draws over its plot: position, color, layer, mode
// and line. Every change notifies through OnChange.
class TCrossHair : public TPersistent {
 public:
  String ClassName() const override { return u"TCrossHair"; }
  // Copies every setting and the OnChange handler from another TCrossHair
  // (or descendant) without notifying; any other source goes to
  // TPersistent::Assign.
  void Assign(TPersistent* Source) override;
  // Dest->Assign(this) when Dest is a TCrossHair; otherwise raises the
  // assignment error.
  void AssignTo(TPersistent* Dest) override;

  // The position, x and y.
  double PosX() const { return FPosX; }
  double PosY() const { return FPosY; }
  // The line color.
  TColor Color() const { return FColor; }
  // The layer, 1 or 2.
  int32_t Layer() const { return FLayer; }
  // How the crosshair is drawn; chOff hides it.
  TCrossHMode Mode() const { return FMode; }
  // The pen style of its lines.
  TPenStyle LineType() const { return FLineType; }
  // The width of its lines in pixels.
  int32_t LineWid() const { return FLineWid; }
  // Called by Changed after every setter.
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent e) { FOnChange = std::move(e); }

  // Each setter stores its value and notifies, even when it is unchanged.
  void SetCrossHPosX(double value);
  void SetCrossHPosY(double value);
  void SetCrossHColor(TColor value);
  // Layers are 1 and 2: below 1 stores 1, above 2 stores 2.
  void SetCrossHLayer(int32_t value);
  // Set mode, line type and line width, storing and notifying as above.
  void SetCrossHMode(TCrossHMode value);
  void SetCrossHLineType(TPenStyle value);
  void SetCrossHLineWid(int32_t value);
  // Moves the crosshair: when either coordinate differs, stores both and
  // notifies once; otherwise does nothing.
  void SetPos(double xpos, double ypos);
  // The setters above under the names of their readers (PosX / SetPosX).
  void SetPosX(double value) { SetCrossHPosX(value); }
  void SetPosY(double value) { SetCrossHPosY(value); }
  void SetColor(TColor value) { SetCrossHColor(value); }
  void SetLayer(int32_t value) { SetCrossHLayer(value); }
  void SetMode(TCrossHMode value) { SetCrossHMode(value); }
  void SetLineType(TPenStyle value) { SetCrossHLineType(value); }
  void SetLineWid(int32_t value) { SetCrossHLineWid(value); }

  // Calls OnChange with this object as sender, if assigned.
  void Changed();

 private:
  double FPosX = 0;
  double FPosY = 0;
  TColor FColor = 0;
  TCrossHMode FMode{};
  TPenStyle FLineType{};
  int32_t FLineWid = 0;
  int32_t FLayer = 0;
  TNotifyEvent FOnChange;
};

}  // namespace qiv
