#include "qiv/qivbasepack/package.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qiv/qivbase/hooks.h"

namespace qiv {
namespace {

std::vector<std::string> UnitNames(const TPackageInfoTable* t) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < t->UnitCount; ++i) names.emplace_back(t->Units[i].Name);
  return names;
}

TEST(PackageFrame, ListsTheNineUnitsInStartUpOrder) {
  const TPackageInfoTable* t = GetPackageInfoTable();
  EXPECT_EQ(UnitNames(t),
            (std::vector<std::string>{"univconst", "qivbase", "qivcolors", "stringl", "streams",
                                      "htmlsupport", "dstruct", "cpuid", "filesys"}));
  for (int32_t i = 0; i < t->UnitCount; ++i) {
    EXPECT_NE(t->Units[i].Init, nullptr);
    EXPECT_NE(t->Units[i].FInit, nullptr);
  }
}

// ProcStat is cleared by qivbase's start-up, so it shows whether the start-up
// work ran again.
TEST(PackageFrame, NestedLoadsStartAndStopEachUnitOnce) {
  const TPackageInfoTable* t = GetPackageInfoTable();
  ProcStat = 42;
  Initialize();
  EXPECT_EQ(ProcStat, 0);
  EXPECT_TRUE(PackageLoaded());
  ProcStat = 7;
  Initialize();  // nested: no work
  EXPECT_EQ(ProcStat, 7);
  for (int32_t i = 0; i < t->UnitCount; ++i) EXPECT_EQ(*t->Units[i].Counter, -2);
  Finalize();
  EXPECT_TRUE(PackageLoaded());
  for (int32_t i = 0; i < t->UnitCount; ++i) EXPECT_EQ(*t->Units[i].Counter, -1);
  Finalize();
  EXPECT_FALSE(PackageLoaded());
  for (int32_t i = 0; i < t->UnitCount; ++i) EXPECT_EQ(*t->Units[i].Counter, 0);
  // An unload without a load is ignored, so the next load starts up again.
  Finalize();
  ProcStat = 3;
  Initialize();
  EXPECT_EQ(ProcStat, 0);
  Finalize();
}

// The shared object, loaded twice by a host, follows the same rule through its
// C entry points; dlopen of the same file gives the same instance.
TEST(PackageFrame, SharedObjectLoadedTwiceStartsOnceAndStopsAtTheLastUnload) {
  void* first = dlopen(QIV_PACKAGE_FILE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(first, nullptr) << dlerror();
  void* second = dlopen(QIV_PACKAGE_FILE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(second, nullptr) << dlerror();

  using TableFn = const TPackageInfoTable* (*)();
  using Fn = void (*)();
  auto table = reinterpret_cast<TableFn>(dlsym(first, "GetPackageInfoTable"));
  auto init = reinterpret_cast<Fn>(dlsym(first, "Initialize"));
  auto fini = reinterpret_cast<Fn>(dlsym(second, "Finalize"));
  ASSERT_TRUE(table && init && fini);
  // Only the entry points leave the object.
  EXPECT_EQ(dlsym(first, "_ZN3qiv10InitializeEv"), nullptr);

  const TPackageInfoTable* t = table();
  ASSERT_EQ(t->UnitCount, 9);
  EXPECT_NE(t, GetPackageInfoTable());  // the object's own frame, not this program's
  auto counters = [&] {
    std::vector<int32_t> c;
    for (int32_t i = 0; i < t->UnitCount; ++i) c.push_back(*t->Units[i].Counter);
    return c;
  };
  init();
  init();
  EXPECT_EQ(counters(), std::vector<int32_t>(9, -2));
  fini();
  dlclose(second);
  EXPECT_EQ(counters(), std::vector<int32_t>(9, -1));  // still started
  fini();
  EXPECT_EQ(counters(), std::vector<int32_t>(9, 0));  // shut down at the last unload
  dlclose(first);
}

}  // namespace
}  // namespace qiv
