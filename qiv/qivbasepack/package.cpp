#include "qiv/qivbasepack/package.h"

#include <array>

#include "qiv/cpuid/unit_lifecycle.h"
#include "qiv/dstruct/unit_lifecycle.h"
#include "qiv/filesys/unit_lifecycle.h"
#include "qiv/htmlsupport/unit_lifecycle.h"
#include "qiv/qivbase/unit_lifecycle.h"
#include "qiv/qivcolors/unit_lifecycle.h"
#include "qiv/streams/unit_lifecycle.h"
#include "qiv/stringl/unit_lifecycle.h"
#include "qiv/univconst/unit_lifecycle.h"

namespace qiv {
namespace {

constexpr int32_t kUnitCount = 9;

// Start-up counters, one per unit: 0 before the first load, then one lower per
// nested load.
std::array<int32_t, kUnitCount> gCounters{};

const std::array<TPackageUnitEntry, kUnitCount> kUnits{{
    {"univconst", univconst::initialization, univconst::Finalization, &gCounters[0]},
    {"qivbase", qivbase::initialization, qivbase::Finalization, &gCounters[1]},
    {"qivcolors", qivcolors::initialization, qivcolors::Finalization, &gCounters[2]},
    {"stringl", stringl::initialization, stringl::Finalization, &gCounters[3]},
    {"streams", streams::initialization, streams::Finalization, &gCounters[4]},
    {"htmlsupport", htmlsupport::initialization, htmlsupport::Finalization, &gCounters[5]},
    {"dstruct", dstruct::initialization, dstruct::Finalization, &gCounters[6]},
    {"cpuid", cpuid::initialization, cpuid::Finalization, &gCounters[7]},
    {"filesys", filesys::initialization, filesys::Finalization, &gCounters[8]},
}};

const TPackageInfoTable kTable{kUnitCount, kUnits.data()};

}  // namespace

const TPackageInfoTable* GetPackageInfoTable() {
  return &kTable;
}

void Initialize() {
  for (int32_t i = 0; i < kUnitCount; ++i) {
    // The work runs only when the counter leaves 0: the first load.
    if (gCounters[i]-- == 0 && kUnits[i].Init) kUnits[i].Init();
  }
}

void Finalize() {
  for (int32_t i = kUnitCount - 1; i >= 0; --i) {
    // An unload without a matching load is ignored rather than driving the
    // counter positive, so a later load still starts the unit.
    if (gCounters[i] == 0) continue;
    if (++gCounters[i] == 0 && kUnits[i].FInit) kUnits[i].FInit();
  }
}

bool PackageLoaded() {
  return gCounters[0] < 0;
}

const char* PackageVersion() {
  return QIV_VERSION;
}

}  // namespace qiv
