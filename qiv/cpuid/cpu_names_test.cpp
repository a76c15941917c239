/*
 * Tests the name routines twice over: the byte-to-text rules on fixed inputs, and the live results
 * against the vendor_id and model name fields of /proc/cpuinfo. The fixed cases exercise the NUL
 * cut of the vendor text and the trimming and control-character rejection of the marketing name.
 * The live test skips without CPUID or cpuinfo.
 */
#include "qiv/cpuid/cpu_names.h"

#include <gtest/gtest.h>

#include "qiv/cpuid/cpu_signature.h"
#include "qiv/cpuid/cpuid_leaf.h"
#include "qiv/cpuid/cpuinfo_test_util.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

TEST(CpuNames, VendorNeedsTwelveCharacters) {
  EXPECT_EQ(detail::VendorFromBytes("GenuineIntel"), u"GenuineIntel");
  EXPECT_EQ(detail::VendorFromBytes("AuthenticAMD"), u"AuthenticAMD");
  // The NUL at the eighth byte leaves 7 characters, fewer than 12.
  EXPECT_EQ(detail::VendorFromBytes(std::string("Genuine\0ntel", 12)), u"Unknown");
  EXPECT_EQ(detail::VendorFromBytes(std::string(12, '\0')), u"Unknown");
}

TEST(CpuNames, MarketNameTrimming) {
  const auto padded = [](const std::string& s) {
    std::string b = s;
    b.resize(48, '\0');
    return b;
  };
  // Each input is padded with NUL to 48 bytes, the size of the three name leaves; the all-NUL case
  // trims to an empty name.
  const struct {
    std::string bytes;
    String want;
  } cases[] = {
      {padded("       Intel(R) Core(TM) i7-3770 CPU @ 3.40GHz"),
       u"Intel(R) Core(TM) i7-3770 CPU @ 3.40GHz"},
      {padded("\t\x01 AMD Ryzen 7  \x1F  "), u"AMD Ryzen 7"},
      {padded("Intel\x07Xeon"), u"unknown"},
      {padded("Intel Xeon\nCPU"), u"unknown"},
      {std::string(48, '\0'), u""},
      // Bytes above 127 keep their codes.
      {padded("Caf\xE9 CPU"), u"Caf\u00E9 CPU"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(detail::MarketNameFromBytes(c.bytes), c.want);
  }
}

TEST(CpuNames, AgreeWithTheOperatingSystem) {
  testutil::TCpuInfo info = testutil::ReadCpuInfo();
  if (!CPU_IDSupport() || !info.Fields.count("vendor_id"))
    GTEST_SKIP() << "no CPUID or no /proc/cpuinfo";
  EXPECT_EQ(StringToUtf8(CPU_VendorString()), info.Fields["vendor_id"]);
  if (detail::HighestExtendedLeaf() >= 0x80000004u && info.Fields.count("model name")) {
    std::string osName = info.Fields["model name"];
    while (!osName.empty() && osName.back() == ' ') osName.pop_back();
    EXPECT_EQ(StringToUtf8(CPU_MarketName()), osName);
  }
  const String serial = CPU_SerialNumber();
  EXPECT_EQ(serial.size(), 24u);
  // The first 8 digits are EAX of leaf 1, which is the signature.
  EXPECT_EQ(serial.substr(0, 8), IntToHex(CPU_Signature(), 8));
  EXPECT_EQ(serial.find_first_not_of(u"0123456789ABCDEF"), String::npos);
}

}  // namespace
}  // namespace qiv
