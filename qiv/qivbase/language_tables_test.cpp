/*
 * Checks the name tables against their literal contents: chosen entries of each table, the
 * trailing blank of the French February, the capacities fixed in the entry types, and the shape of
 * every HTML entity reference.
 */
#include "qiv/qivbase/language_tables.h"

#include <gtest/gtest.h>

#include <string_view>

namespace qiv {
namespace {

using L = TLanguage;

// Month and weekday columns start at 1 and NumWords columns at 0. LanguageID takes TLanguage
// values in both indexes, and lgUnknown in either one gives the placeholder.
TEST(LanguageTables, EntriesReadAsWritten) {
  EXPECT_EQ(MonthShort[L::lgEnglish][1], "Jan");
  EXPECT_EQ(MonthShort[L::lgGerman][1], "J\xE4n");
  EXPECT_EQ(MonthShort[L::lgFrench][12],
            "d\xE9"
            "c");
  EXPECT_EQ(MonthShort[L::lgUnknown][12], "M12");
  EXPECT_EQ(MonthLong[L::lgSpanish][5], "mai");
  EXPECT_EQ(MonthLong[L::lgGerman][3], "M\xE4rz");
  EXPECT_EQ(WeekDayShort[L::lgGerman][7], "So");
  EXPECT_EQ(WeekDayLong[L::lgEnglish][1], "Monday");
  EXPECT_EQ(WeekDayLong[L::lgSpanish][3], "mi\xE9rcoles");
  EXPECT_EQ(NumWords[L::lgUnknown][7], "N07");
  EXPECT_EQ(NumWords[L::lgFrench][1], "celui");
  EXPECT_EQ(NumWords[L::lgGerman][12], "zw\xF6lf");
  EXPECT_EQ(LanguageID[L::lgGerman][L::lgFrench], "franz\xF6sisch");
  EXPECT_EQ(LanguageID[L::lgSpanish][L::lgSpanish], "espa\xF1ol");
  EXPECT_EQ(LanguageID[L::lgUnknown][L::lgEnglish], "???");
  EXPECT_EQ(LanguageID[L::lgEnglish][L::lgUnknown], "???");
  EXPECT_EQ(ISO639_2Char[L::lgGerman], "de");
  EXPECT_EQ(ISO639_3Char[L::lgFrench], "fre");
  EXPECT_EQ(ISO639_3Char[L::lgUnknown], "???");
}

// Length counts Latin-1 bytes: seven letters plus the blank make 8. ToString widens each byte to
// one UTF-16 unit, so the escaped byte comes out as the code point written in the expected text.
TEST(LanguageTables, FrenchFebruaryKeepsItsTrailingBlank) {
  const auto& feb = MonthLong[L::lgFrench][2];
  EXPECT_EQ(feb.Length(), 8u);
  EXPECT_EQ(feb.View().back(), ' ');
  EXPECT_EQ(feb.ToString(), u"f\u00E9vrier ");
}

// static_assert turns a change of any capacity into a build failure rather than a failed test.
TEST(LanguageTables, CapacitiesArePartOfTheTypes) {
  static_assert(std::remove_cvref_t<decltype(MonthShort[L::lgEnglish][1])>::Capacity == 4);
  static_assert(std::remove_cvref_t<decltype(MonthLong[L::lgEnglish][1])>::Capacity == 10);
  static_assert(std::remove_cvref_t<decltype(WeekDayShort[L::lgEnglish][1])>::Capacity == 3);
  static_assert(std::remove_cvref_t<decltype(NumWords[L::lgEnglish][0])>::Capacity == 6);
  static_assert(std::remove_cvref_t<decltype(LanguageID[L::lgEnglish][0])>::Capacity == 15);
  static_assert(std::remove_cvref_t<decltype(HTMLLat1Entities[160])>::Capacity == 8);
}

TEST(LanguageTables, HtmlEntitiesCoverLatin1) {
  EXPECT_EQ(HTMLLat1Entities[160], "&nbsp;");
  EXPECT_EQ(HTMLLat1Entities[169], "&copy;");
  EXPECT_EQ(HTMLLat1Entities[215], "&times;");
  EXPECT_EQ(HTMLLat1Entities[223], "&szlig;");
  EXPECT_EQ(HTMLLat1Entities[255], "&yuml;");
  // Every index from 160 to 255 must hold something shaped like a reference: at least four
  // characters, starting with & and ending with ;.
  for (int c = 160; c <= 255; ++c) {
    const std::string_view e = HTMLLat1Entities[c];
    EXPECT_GE(e.size(), 4u) << c;
    EXPECT_EQ(e.front(), '&') << c;
    EXPECT_EQ(e.back(), ';') << c;
  }
}

}  // namespace
}  // namespace qiv
