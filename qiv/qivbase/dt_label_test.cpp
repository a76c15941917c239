/*
 * Tests TDTLabel in three parts. A new label must hold the zero of every setting. Three setters
 * call OnChange even when the value stays the same, while the other five call it only on a real
 * change. Assign and AssignTo copy every setting and the handler without notifying, and throw
 * EConvertError for a TCrossHair.
 */
#include "qiv/qivbase/dt_label.h"

#include <gtest/gtest.h>

#include <functional>

#include "qiv/platform/exceptions.h"
#include "qiv/qivbase/crosshair.h"

namespace qiv {
namespace {

// Each expected value is the first enumerator or a null character, which is what the fields' {}
// and 0 initialisers give.
TEST(DTLabel, ANewLabelHoldsZeroEverywhere) {
  const TDTLabel l;
  EXPECT_EQ(l.TimeFormat(), TTimeFormat::tfHHMMSS);
  EXPECT_EQ(l.DateSeparator(), u'\0');
  EXPECT_EQ(l.TimeSeparator(), u'\0');
  EXPECT_EQ(l.YearLength(), TYearLength::ylNone);
  EXPECT_FALSE(l.MonthName());
  EXPECT_EQ(l.DateOrder(), TDateOrder::doMMDDYY);
  EXPECT_EQ(l.DateForTime(), TDateForTime::dtNone);
}

// Setting each property to its current value separates the two kinds: TimeFormat and both
// date-order setters must notify once, and the other five must stay silent. The second half then
// really changes those five and expects exactly five calls.
TEST(DTLabel, SomeSettersNotifyAlwaysOthersOnlyOnChange) {
  const struct {
    const char* what;
    std::function<void(TDTLabel&)> set;
    int callsWhenUnchanged;
  } cases[] = {
      {"TimeFormat", [](TDTLabel& l) { l.SetTimeFormat(l.TimeFormat()); }, 1},
      {"DateOrder", [](TDTLabel& l) { l.SetDAteOrder(l.DateOrder()); }, 1},
      {"DateOrder by its plain name", [](TDTLabel& l) { l.SetDateOrder(l.DateOrder()); }, 1},
      {"DateSeparator", [](TDTLabel& l) { l.SetDateSeparator(l.DateSeparator()); }, 0},
      {"TimeSeparator", [](TDTLabel& l) { l.SetTimeSeparator(l.TimeSeparator()); }, 0},
      {"YearLength", [](TDTLabel& l) { l.SetYearLength(l.YearLength()); }, 0},
      {"DateForTime", [](TDTLabel& l) { l.SetDateForTime(l.DateForTime()); }, 0},
      {"MonthName", [](TDTLabel& l) { l.SetMonthName(l.MonthName()); }, 0},
  };
  for (const auto& c : cases) {
    // A fresh label per case keeps one case's calls from counting in the next.
    TDTLabel l;
    int calls = 0;
    // The handler also checks that Changed passes the label itself as the sender.
    l.SetOnChange([&](TObject* sender) {
      EXPECT_EQ(sender, &l);
      ++calls;
    });
    c.set(l);
    EXPECT_EQ(calls, c.callsWhenUnchanged) << c.what;
  }

  TDTLabel l;
  int calls = 0;
  l.SetOnChange([&](TObject*) { ++calls; });
  l.SetDateSeparator(u'.');
  l.SetTimeSeparator(u':');
  l.SetYearLength(TYearLength::ylYYYY);
  l.SetDateForTime(TDateForTime::dtOnePerDay);
  l.SetMonthName(true);
  EXPECT_EQ(calls, 5);
  EXPECT_EQ(l.DateSeparator(), u'.');
  EXPECT_EQ(l.TimeSeparator(), u':');
  EXPECT_EQ(l.YearLength(), TYearLength::ylYYYY);
  EXPECT_EQ(l.DateForTime(), TDateForTime::dtOnePerDay);
  EXPECT_TRUE(l.MonthName());
}

TEST(DTLabel, AssignCopiesSettingsAndHandlerWithoutNotifying) {
  TDTLabel source;
  source.SetTimeFormat(TTimeFormat::tfAMPM);
  source.SetDateSeparator(u'/');
  source.SetTimeSeparator(u'h');
  source.SetYearLength(TYearLength::ylYY);
  source.SetMonthName(true);
  source.SetDAteOrder(TDateOrder::doYYMMDD);
  source.SetDateForTime(TDateForTime::dtAllTicks);
  int sourceCalls = 0;
  // The handler is attached after the setters, so building the source counts nothing and any call
  // seen later comes from the target.
  source.SetOnChange([&](TObject*) { ++sourceCalls; });

  TDTLabel target;
  target.Assign(&source);
  EXPECT_EQ(sourceCalls, 0);
  EXPECT_EQ(target.TimeFormat(), TTimeFormat::tfAMPM);
  EXPECT_EQ(target.DateSeparator(), u'/');
  EXPECT_EQ(target.TimeSeparator(), u'h');
  EXPECT_EQ(target.YearLength(), TYearLength::ylYY);
  EXPECT_TRUE(target.MonthName());
  EXPECT_EQ(target.DateOrder(), TDateOrder::doYYMMDD);
  EXPECT_EQ(target.DateForTime(), TDateForTime::dtAllTicks);
  // Calling Changed on the target reaches the source's counter, which shows that Assign copied the
  // handler itself.
  target.Changed();
  EXPECT_EQ(sourceCalls, 1);

  TDTLabel viaAssignTo;
  source.AssignTo(&viaAssignTo);
  EXPECT_EQ(viaAssignTo.DateOrder(), TDateOrder::doYYMMDD);
  // TCrossHair passes as a TPersistent but is not a TDTLabel, so both Assign and AssignTo fall
  // through to the assignment error.
  TCrossHair other;
  EXPECT_THROW(target.Assign(&other), EConvertError);
  EXPECT_THROW(target.AssignTo(&other), EConvertError);
}

}  // namespace
}  // namespace qiv
