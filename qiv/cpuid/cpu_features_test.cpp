/*
 * Checks the feature flags against the bit numbers the enum and name table assign, and against the
 * flag names Linux lists in /proc/cpuinfo, read through testutil::ReadCpuInfo. The two tables pair
 * a bit of EDX of leaf 1 or leaf 0x80000001 with its Linux name, and each bit must be set exactly
 * when that name is listed. DetectCPUExtensions is held to the same list. Tests that need CPUID or
 * cpuinfo skip without them.
 */
#include "qiv/cpuid/cpu_features.h"

#include <gtest/gtest.h>

#include "qiv/cpuid/cpuid_leaf.h"
#include "qiv/cpuid/cpuinfo_test_util.h"

namespace qiv {
namespace {

// The names under which Linux lists the feature bits; bits it never lists
// (reserved ones) are left out.
const struct {
  int bit;
  const char* name;
} kStandardFlags[] = {
    {0, "fpu"},      {1, "vme"},  {2, "de"},    {3, "pse"},  {4, "tsc"},    {5, "msr"},
    {6, "pae"},      {7, "mce"},  {8, "cx8"},   {9, "apic"}, {11, "sep"},   {12, "mtrr"},
    {13, "pge"},     {14, "mca"}, {15, "cmov"}, {16, "pat"}, {17, "pse36"}, {18, "pn"},
    {19, "clflush"}, {21, "dts"}, {22, "acpi"}, {23, "mmx"}, {24, "fxsr"},  {25, "sse"},
    {26, "sse2"},    {27, "ss"},  {28, "ht"},   {29, "tm"},  {30, "ia64"},  {31, "pbe"},
};
const struct {
  int bit;
  const char* name;
} kExtendedFlags[] = {
    {11, "syscall"}, {20, "nx"}, {22, "mmxext"},   {25, "fxsr_opt"}, {26, "pdpe1gb"},
    {27, "rdtscp"},  {29, "lm"}, {30, "3dnowext"}, {31, "3dnow"},
};

TEST(CpuFeatures, NamesFollowTheBits) {
  // The table ends at cpuft_3dnow, bit 31, so it has one entry for each bit of a 32-bit register.
  EXPECT_EQ(CPUFeatureNames.size(), 32u);
  EXPECT_EQ(CPUFeatureNames[TCPUFeatures::cpuft_fpu], u"Floating Point Unit");
  EXPECT_EQ(CPUFeatureNames[TCPUFeatures::cpuft_reserved2], u"reserved");
  EXPECT_EQ(CPUFeatureNames[TCPUFeatures::cpuft_3dnow], u"3DNow! instructions available");
  // Enumerator 26 must stay on the bit Linux calls sse2; inserting or removing an enumerator would
  // shift every later name off its bit.
  EXPECT_EQ(Ord(TCPUFeatures::cpuft_simd2), 26);
}

TEST(CpuFeatures, FlagsAgreeWithTheOperatingSystem) {
  const testutil::TCpuInfo info = testutil::ReadCpuInfo();
  if (!CPU_IDSupport() || info.Flags.empty()) GTEST_SKIP() << "no CPUID or no /proc/cpuinfo";
  const uint32_t standard = CPU_FeatureSet();
  for (const auto& f : kStandardFlags) {
    SCOPED_TRACE(f.name);
    // (standard >> bit) & 1 is 0 or 1, compared with how many times the name is listed.
    EXPECT_EQ((standard >> f.bit) & 1, info.Flags.count(f.name));
  }
  const uint32_t extended = CPU_ExtendedFeatureSet();
  for (const auto& f : kExtendedFlags) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ((extended >> f.bit) & 1, info.Flags.count(f.name));
  }

  const detail::TCPUExtensions e = detail::DetectCPUExtensions();
  const auto has = [&](const char* name) { return info.Flags.count(name) == 1; };
  EXPECT_EQ(e.CarrylessMultiply, has("pclmulqdq") && has("sse4_1"));
  EXPECT_EQ(e.Sha, has("sha_ni") && has("ssse3") && has("sse4_1"));
  // Only avx2 is looked up here, while DetectCPUExtensions also requires XCR0 bits 1 and 2.
  EXPECT_EQ(e.Avx2, has("avx2"));
}

TEST(CpuFeatures, NoDivisionFault) {
  EXPECT_FALSE(CPU_FDIVBugPresent());
}

}  // namespace
}  // namespace qiv
