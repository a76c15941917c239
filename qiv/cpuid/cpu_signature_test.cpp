/*
 * Tests signature decoding on fixed signatures, including display family and model, and then
 * compares the live signature with the cpu family, model and stepping that /proc/cpuinfo shows.
 * The single-field functions are checked to match the fields of one decoded signature. The live
 * test skips without CPUID or cpuinfo.
 */
#include "qiv/cpuid/cpu_signature.h"

#include <gtest/gtest.h>

#include <string>

#include "qiv/cpuid/cpuid_leaf.h"
#include "qiv/cpuid/cpuinfo_test_util.h"

namespace qiv {
namespace {

TEST(CpuSignature, FieldsOfGivenSignatures) {
  const struct {
    uint32_t signature;
    TCPUSignatureFields want;
    // The expected display values, which depend on the family: only 15 adds the extended family,
    // and only 6 and up use the extended model.
    int displayFamily, displayModel;
  } cases[] = {
      // stepping, model, family, type, exModel, exFamily, overDrive
      {0x306A9, {9, 10, 6, 0, 3, 0, false}, 6, 0x3A},
      {0x1633, {3, 3, 6, 1, 0, 0, true}, 6, 3},
      {0, {0, 0, 0, 0, 0, 0, false}, 0, 0},
      // Family 15 adds the extended family; family 5 ignores the extended model.
      {0xA20F10, {0, 1, 15, 0, 2, 10, false}, 25, 0x21},
      {0x20543, {3, 4, 5, 0, 2, 0, false}, 5, 4},
      {0xFFFFFFFF, {15, 15, 15, 3, 15, 255, false}, 270, 255},
  };
  for (const auto& c : cases) {
    // The signature is traced in decimal, as std::to_string writes it.
    SCOPED_TRACE(std::to_string(c.signature));
    const TCPUSignatureFields f = DecodeCPUSignature(c.signature);
    EXPECT_EQ(f.Stepping, c.want.Stepping);
    EXPECT_EQ(f.Model, c.want.Model);
    EXPECT_EQ(f.Family, c.want.Family);
    EXPECT_EQ(f.Type, c.want.Type);
    EXPECT_EQ(f.ExModel, c.want.ExModel);
    EXPECT_EQ(f.ExFamily, c.want.ExFamily);
    EXPECT_EQ(f.OverDrive, c.want.OverDrive);
    // For 0xFFFFFFFF: family 15 plus extended family 255 gives 270, and (15 << 4) + 15 gives 255;
    // type 3 is not 1, so no overdrive.
    EXPECT_EQ(DisplayFamily(f), c.displayFamily);
    EXPECT_EQ(DisplayModel(f), c.displayModel);
  }
}

TEST(CpuSignature, AgreesWithTheOperatingSystem) {
  testutil::TCpuInfo info = testutil::ReadCpuInfo();
  if (!CPU_IDSupport() || !info.Fields.count("cpu family"))
    GTEST_SKIP() << "no CPUID or no /proc/cpuinfo";
  const uint32_t signature = CPU_Signature();
  const TCPUSignatureFields f = DecodeCPUSignature(signature);
  // Cpuinfo fields are decimal text, so the computed values are compared as decimal strings.
  EXPECT_EQ(std::to_string(DisplayFamily(f)), info.Fields["cpu family"]);
  EXPECT_EQ(std::to_string(DisplayModel(f)), info.Fields["model"]);
  EXPECT_EQ(std::to_string(f.Stepping), info.Fields["stepping"]);
  // The single-field functions read the same signature.
  EXPECT_EQ(CPU_Family(), f.Family);
  EXPECT_EQ(CPU_ExFamily(), f.ExFamily);
  EXPECT_EQ(CPU_Model(), f.Model);
  EXPECT_EQ(CPU_ExModel(), f.ExModel);
  EXPECT_EQ(CPU_Stepping(), f.Stepping);
  EXPECT_EQ(CPU_Type(), f.Type);
  EXPECT_EQ(CPU_OverDrive(), f.OverDrive);
}

}  // namespace
}  // namespace qiv
