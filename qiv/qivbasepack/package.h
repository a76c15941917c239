// qiv/qivbasepack/package.h
//
// The package frame: the table of the nine units in start-up order, and the
// load and unload operations with their nested-load counters. Each unit's
// start-up runs only on the first load and its shut-down only on the last
// unload; unloading more often than loading does nothing.
#pragma once

#include <cstdint>

namespace qiv {

// One row of the unit table. Counter points at the unit's start-up counter:
// 0 when not started, -n after n nested loads.
struct TPackageUnitEntry {
  const char* Name;        // the unit's name
  void (*Init)();          // its start-up
  void (*FInit)();         // its shut-down
  const int32_t* Counter;  // its start-up counter
};

// The unit table: UnitCount rows at Units.
struct TPackageInfoTable {
  int32_t UnitCount;               // the number of units
  const TPackageUnitEntry* Units;  // the rows, in start-up order
};

// The unit table: univconst, qivbase, qivcolors, stringl, streams,
// htmlsupport, dstruct, cpuid, filesys.
const TPackageInfoTable* GetPackageInfoTable();
// Package load: runs each unit's start-up in table order, on the first call
// only; every further call just counts one more nesting level.
//
// When it is needed: a host that loads libqivbasepack.so (dlopen) calls it
// after each load. A program linked with the static library may skip it:
// every routine works without it, the scrambler building its tables with the
// default seed on first use. What the start-ups do is small: ProcStat is set
// to 0, and the scrambler tables are built with InitScramble(5807), which
// also reseeds the process-wide random generator (RandSeed). So call
// Initialize before seeding RandSeed or calling Randomize yourself, or it
// replaces that seed.
//
// Each call needs its Finalize: the units shut down at the Finalize that
// matches the first Initialize.
void Initialize();
// Package unload: one nesting level less; at the last one the units' shut-
// downs run in reverse order (the file system drops its tree-copy state). A
// Finalize without an Initialize does nothing. Never raises.
void Finalize();
// True while the package is loaded at least once.
bool PackageLoaded();
// The library's version text, e.g. "0.1.0".
const char* PackageVersion();

}  // namespace qiv
