/*
 * Implements copying and change notification for TDTLabel. The time format and date order setters
 * always store and notify. The separator, year length, date-for-time and month-name setters go
 * through SetIfChanged and notify only when the value really changes. Assign copies every field,
 * including OnChange, without notifying.
 */
#include "qiv/qivbase/dt_label.h"

namespace qiv {

namespace {

// Stores value and notifies only when it differs from the stored one.
template <typename T>
void SetIfChanged(TDTLabel& label, T& field, T value) {
  // Returning first on an equal value means that repeating a setting fires no OnChange.
  if (field == value) return;
  field = value;
  label.Changed();
}

}  // namespace

void TDTLabel::Assign(TPersistent* Source) {
  if (const auto* src = dynamic_cast<const TDTLabel*>(Source)) {
    FTimeFormat = src->FTimeFormat;
    FDateSeparator = src->FDateSeparator;
    FTimeSeparator = src->FTimeSeparator;
    FYearLength = src->FYearLength;
    FMonthName = src->FMonthName;
    FDateOrder = src->FDateOrder;
    FDateForTime = src->FDateForTime;
    // The handler travels with the settings, so the target reports to the source's listener.
    FOnChange = src->FOnChange;
    return;
  }
  TPersistent::Assign(Source);
}

void TDTLabel::AssignTo(TPersistent* Dest) {
  if (!AssignToSameClass(*this, Dest)) TPersistent::AssignTo(Dest);
}

void TDTLabel::Changed() {
  if (FOnChange) FOnChange(this);
}

void TDTLabel::SetTimeFormat(TTimeFormat value) {
  FTimeFormat = value;
  Changed();
}

// This setter notifies even when the order is unchanged.
void TDTLabel::SetDAteOrder(TDateOrder value) {
  FDateOrder = value;
  Changed();
}

void TDTLabel::SetDateSeparator(Char value) {
  SetIfChanged(*this, FDateSeparator, value);
}

void TDTLabel::SetTimeSeparator(Char value) {
  SetIfChanged(*this, FTimeSeparator, value);
}

void TDTLabel::SetYearLength(TYearLength value) {
  SetIfChanged(*this, FYearLength, value);
}

void TDTLabel::SetDateForTime(TDateForTime value) {
  SetIfChanged(*this, FDateForTime, value);
}

void TDTLabel::SetMonthName(bool value) {
  SetIfChanged(*this, FMonthName, value);
}

}  // namespace qiv
