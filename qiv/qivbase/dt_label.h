// qiv/qivbase/dt_label.h
//
// How a chart labels date and time values on an axis. The object only holds
// the settings and tells its owner of changes through OnChange; a new object
// holds zero in every field (tfHHMMSS, null separators, ylNone, no month
// names, doMMDDYY, dtNone) until the owner sets what it wants.
#pragma once

#include "qiv/platform/object.h"
#include "qiv/platform/types.h"
#include "qiv/qivbase/enums.h"

namespace qiv {

// How a chart writes dates and times at its ticks. Every change notifies
// through OnChange.
class TDTLabel : public TPersistent {
 public:
  String ClassName() const override { return u"TDTLabel"; }
  // Copies every setting and the OnChange handler from another TDTLabel (or
  // descendant) without notifying; any other source goes to
  // TPersistent::Assign.
  void Assign(TPersistent* Source) override;
  // Dest->Assign(this) when Dest is a TDTLabel; otherwise raises the
  // assignment error.
  void AssignTo(TPersistent* Dest) override;

  // How times are written.
  TTimeFormat TimeFormat() const { return FTimeFormat; }
  // The character between the parts of a date.
  Char DateSeparator() const { return FDateSeparator; }
  // The character between the parts of a time.
  Char TimeSeparator() const { return FTimeSeparator; }
  // How many digits of the year are shown.
  TYearLength YearLength() const { return FYearLength; }
  // Whether months are written as names rather than numbers.
  bool MonthName() const { return FMonthName; }
  // The order of day, month and year.
  TDateOrder DateOrder() const { return FDateOrder; }
  // Where a time axis also writes the date.
  TDateForTime DateForTime() const { return FDateForTime; }
  // Called by Changed after a setter (see below).
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent e) { FOnChange = std::move(e); }

  // Store and always notify.
  void SetTimeFormat(TTimeFormat value);
  void SetDAteOrder(TDateOrder value);
  // SetDAteOrder under the reader's spelling (DateOrder).
  void SetDateOrder(TDateOrder value) { SetDAteOrder(value); }
  // Store and notify only when the value changes.
  void SetDateSeparator(Char value);
  void SetTimeSeparator(Char value);
  void SetYearLength(TYearLength value);
  void SetDateForTime(TDateForTime value);
  void SetMonthName(bool value);

  // Calls OnChange with this object as sender, if assigned.
  void Changed();

 private:
  TTimeFormat FTimeFormat{};
  Char FDateSeparator = 0;
  Char FTimeSeparator = 0;
  TYearLength FYearLength{};
  bool FMonthName = false;
  TDateOrder FDateOrder{};
  TDateForTime FDateForTime{};
  TNotifyEvent FOnChange;
};

}  // namespace qiv
