/*
 * Implements copying and change notification for TCrossHair. Assign copies every field, including
 * the handler, directly and without notifying, and each setter stores its value and then calls
 * Changed, which passes this object to OnChange.
 */
#include "qiv/qivbase/crosshair.h"

#include <algorithm>

namespace qiv {

void TCrossHair::Assign(TPersistent* Source) {
  // The dynamic_cast also accepts descendants; any other source goes on to the base class.
  if (const auto* src = dynamic_cast<const TCrossHair*>(Source)) {
    FPosX = src->FPosX;
    FPosY = src->FPosY;
    FColor = src->FColor;
    FMode = src->FMode;
    FLineType = src->FLineType;
    FLineWid = src->FLineWid;
    FLayer = src->FLayer;
    // The handler is copied, so the target notifies the source's listener from then on.
    FOnChange = src->FOnChange;
    return;
  }
  TPersistent::Assign(Source);
}

void TCrossHair::AssignTo(TPersistent* Dest) {
  if (!AssignToSameClass(*this, Dest)) TPersistent::AssignTo(Dest);
}

void TCrossHair::Changed() {
  if (FOnChange) FOnChange(this);
}

void TCrossHair::SetCrossHPosX(double value) {
  FPosX = value;
  Changed();
}

void TCrossHair::SetCrossHPosY(double value) {
  FPosY = value;
  Changed();
}

void TCrossHair::SetCrossHColor(TColor value) {
  FColor = value;
  Changed();
}

void TCrossHair::SetCrossHLayer(int32_t value) {
  FLayer = std::clamp(value, 1, 2);
  Changed();
}

void TCrossHair::SetCrossHMode(TCrossHMode value) {
  FMode = value;
  Changed();
}

void TCrossHair::SetCrossHLineType(TPenStyle value) {
  FLineType = value;
  Changed();
}

void TCrossHair::SetCrossHLineWid(int32_t value) {
  FLineWid = value;
  Changed();
}

void TCrossHair::SetPos(double xpos, double ypos) {
  // Comparison is exact, so a position that differs in either coordinate counts as new.
  if (xpos == FPosX && ypos == FPosY) return;
  FPosX = xpos;
  FPosY = ypos;
  Changed();
}

}  // namespace qiv
