// Tour lines of the foundation: the package frame, the numeric constants and
// the shared tables of qivbase.
#include <iomanip>
#include <ostream>

#include "qiv/platform/text.h"
#include "qiv/qivbase/language_tables.h"
#include "qiv/qivbase/xml_names.h"
#include "qiv/qivbasepack/package.h"
#include "qiv/univconst/constants.h"
#include "qiv/univconst/ln_factorial.h"
#include "tools/qiv/command.h"

namespace {

using qiv::TLanguage;

// Writes three tour sections: the package's unit start order, a few numeric constants, and entries
// of qivbase's shared name and language tables. Latin1 turns a fixed-capacity table entry into
// UTF-8 for output. Each Show function stands alone and is registered under its own ordering key.
template <std::size_t Cap>
std::string Latin1(const qiv::TShortStr<Cap>& entry) {
  return qiv::StringToUtf8(entry.ToString());
}

void ShowPackage(std::ostream& out) {
  const qiv::TPackageInfoTable* t = qiv::GetPackageInfoTable();
  out << "The package starts " << t->UnitCount << " units in this order:";
  // Units are listed by index from 0 to UnitCount - 1, which is the order the printed sentence
  // calls their start order.
  for (int32_t i = 0; i < t->UnitCount; ++i) out << (i ? ", " : " ") << t->Units[i].Name;
  out << ".\nNested loads start each unit once and stop it at the last unload.\n";
}

void ShowConstants(std::ostream& out) {
  // std::setprecision persists on the stream, so it is set to 18 for the extended constants and
  // then to 15, and 15 stays in force on out after this function.
  out << std::setprecision(18) << "uc_ln10 = " << qiv::uc_ln10
      << ", uc_GoldenR = " << qiv::uc_GoldenR << " (80-bit extended)\n"
      << std::setprecision(15) << "uc_LnFactorial[1000] = ln(1000!) = " << qiv::uc_LnFactorial[1000]
      << "\n";
}

void ShowTables(std::ostream& out) {
  out << "xmlFrameStyle[fsLowered] = \""
      << qiv::StringToUtf8(qiv::String(qiv::xmlFrameStyle[qiv::TFrameStyle::fsLowered]))
      << "\", xmlVarKind[Bool] = \""
      << qiv::StringToUtf8(qiv::String(qiv::xmlVarKind[qiv::TVarKind::Bool])) << "\"\n";
  out << "March in four languages:";
  for (TLanguage l :
       {TLanguage::lgEnglish, TLanguage::lgGerman, TLanguage::lgFrench, TLanguage::lgSpanish})
    out << " " << Latin1(qiv::MonthLong[l][3]);
  out << "\nLanguageID[lgGerman][lgFrench] = "
      << Latin1(qiv::LanguageID[TLanguage::lgGerman][TLanguage::lgFrench])
      << ", HTMLLat1Entities[169] = " << Latin1(qiv::HTMLLat1Entities[169]) << "\n";
}

// The keys 0, 10 and 20 make these the first three sections, ahead of the labels section at 21.
qiv::tool::TourRegistrar packageTour{0, "qivbasepack", ShowPackage};
qiv::tool::TourRegistrar constantsTour{10, "univconst", ShowConstants};
qiv::tool::TourRegistrar tablesTour{20, "qivbase", ShowTables};

}  // namespace
