// qiv/qivbase/language_tables.h
//
// Constant name tables in four languages, indexed first by TLanguage (the
// lgUnknown row holds neutral placeholders such as "M01" and "???"), then by
// the described range: MonthLong[TLanguage::lgFrench][2] is "février " (with a
// trailing blank). Entries are Latin-1 TShortStr values whose capacity is part
// of the table's type; ToString() gives UTF-16 text.
#pragma once

#include "qiv/platform/types.h"
#include "qiv/qivbase/enums.h"
#include "qiv/qivbase/short_string.h"

namespace qiv {

// Rows by language, columns by Lo..Hi.
template <std::size_t Cap, int Lo, int Hi>
using TLanguageTable =
    TEnumArray<TBoundedArray<TShortStr<Cap>, Lo, Hi>, TLanguage, TLanguage::lgSpanish>;

// Months 1..12, short (at most 4 characters) and long (at most 10).
extern const TLanguageTable<4, 1, 12> MonthShort;
extern const TLanguageTable<10, 1, 12> MonthLong;
// Weekdays 1..7, Monday first.
extern const TLanguageTable<3, 1, 7> WeekDayShort;
extern const TLanguageTable<10, 1, 7> WeekDayLong;
// The number words for 0..12.
extern const TLanguageTable<6, 0, 12> NumWords;
// LanguageID[in][named]: the name of language `named` written in language `in`.
extern const TLanguageTable<15, 0, 4> LanguageID;
// ISO 639-1 and ISO 639-2 (bibliographic) codes.
extern const TEnumArray<TShortStr<2>, TLanguage, TLanguage::lgSpanish> ISO639_2Char;
extern const TEnumArray<TShortStr<3>, TLanguage, TLanguage::lgSpanish> ISO639_3Char;
// The HTML 4 entity reference of each Latin-1 character 160..255, e.g. "&copy;".
extern const TBoundedArray<TShortStr<8>, 160, 255> HTMLLat1Entities;

}  // namespace qiv
