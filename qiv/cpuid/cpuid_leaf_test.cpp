#include "qiv/cpuid/cpuid_leaf.h"

#include <gtest/gtest.h>

#include "qiv/platform/text.h"
#include "qiv/qivbase/errors.h"

namespace qiv {
namespace {

#if defined(__x86_64__) || defined(__i386__)

TEST(CpuidLeaf, ExecutesWithinEachRangeAndRaisesAboveIt) {
  ASSERT_TRUE(CPU_IDSupport());
  const uint32_t maxStandard = detail::HighestStandardLeaf();
  EXPECT_GE(maxStandard, 1u);
  TCPUIDResult r;
  detail::ExecuteCPUIDLeaf(0, 1, r);
  EXPECT_EQ(r.EAX, maxStandard);

  // A count of 0 executes nothing and leaves the record as it was.
  TCPUIDResult untouched{1, 2, 3, 4};
  detail::ExecuteCPUIDLeaf(0, 0, untouched);
  EXPECT_EQ(untouched.EAX, 1u);
  EXPECT_EQ(untouched.EDX, 4u);

  // Above the standard range (though far below the extended one) and above
  // the extended range both raise.
  const uint32_t maxExtended = detail::HighestExtendedLeaf();
  for (const uint32_t leaf :
       {maxStandard + 1, maxExtended == 0 ? 0x80000000u : maxExtended + 1, 0xFFFFFFFFu}) {
    SCOPED_TRACE(leaf);
    try {
      detail::ExecuteCPUIDLeaf(leaf, 1, r);
      ADD_FAILURE() << "no error";
    } catch (const EQIVCpuIdError& e) {
      EXPECT_EQ(StringToUtf8(e.Message()), "CPUID: execution level not supported");
    }
  }
}

#else

TEST(CpuidLeaf, RaisesWithoutTheInstruction) {
  EXPECT_FALSE(CPU_IDSupport());
  TCPUIDResult r;
  try {
    detail::ExecuteCPUIDLeaf(0, 1, r);
    ADD_FAILURE() << "no error";
  } catch (const EQIVError& e) {
    EXPECT_EQ(StringToUtf8(e.Message()), "Cannot acquire CPU information (CPUID not supported)");
  }
}

#endif

TEST(CpuidLeaf, RegisterBytesAreLeastSignificantFirst) {
  EXPECT_EQ(detail::RegisterBytes(0x756E6547), "Genu");
  EXPECT_EQ(detail::RegisterBytes(0x00000041), std::string("A\0\0\0", 4));
}

}  // namespace
}  // namespace qiv
