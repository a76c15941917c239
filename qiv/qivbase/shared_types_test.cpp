/*
 * Checks the shared definitions: the TRectDouble corner views share storage with the rectangle's
 * fields, the fixed buffers have their sizes, and the enums have their ordinals. It also checks
 * that each unit error is caught as an EQIVError with its message intact, that component messages
 * get their prefix, and that the hooks start empty.
 */
#include <gtest/gtest.h>

#include "qiv/qivbase/errors.h"
#include "qiv/qivbase/hooks.h"
#include "qiv/qivbase/types.h"

namespace qiv {
namespace {

TEST(SharedTypes, RectDoubleCornersViewTheSameStorage) {
  TRectDouble r{1, 2, 3, 4};
  // Writing to a field must show through TopLeft, and writing through BottomRight must show in
  // Right, so the views and the fields are the same storage.
  r.Left = 7.5;
  EXPECT_EQ(r.TopLeft().X, 7.5);
  EXPECT_EQ(r.TopLeft().Y, 2);
  EXPECT_EQ(r.BottomRight().Y, r.Bottom);
  r.BottomRight().X = -1;
  EXPECT_EQ(r.Right, -1);
}

TEST(SharedTypes, FixedBuffersHaveTheirSizes) {
  EXPECT_EQ(sizeof(TBuf4096), 4096u);
  EXPECT_EQ(sizeof(TBuf16K), 16384u);
  EXPECT_EQ(TQuad{}.size(), 4u);
  EXPECT_EQ(Ord(TDims::dimT), 3);
  EXPECT_EQ(Ord(TAxis::atZAxis), 2);
}

// Throws E with a UTF-16 message and requires that a handler for EQIVError catches it. what() must
// give the same text as a narrow string.
template <typename E>
void ExpectCaughtAsQivError(const char* name) {
  try {
    throw E(u"boom");
  } catch (const EQIVError& e) {
    EXPECT_EQ(e.Message(), u"boom") << name;
    EXPECT_STREQ(e.what(), "boom") << name;
    return;
  }
  ADD_FAILURE() << name << " escaped the EQIVError handler";
}

TEST(Errors, EveryUnitErrorIsAnEQIVError) {
  ExpectCaughtAsQivError<EQIVColArrayError>("EQIVColArrayError");
  ExpectCaughtAsQivError<EQIVStringlError>("EQIVStringlError");
  ExpectCaughtAsQivError<EQIVDStructError>("EQIVDStructError");
  ExpectCaughtAsQivError<EQIVCpuIdError>("EQIVCpuIdError");
  ExpectCaughtAsQivError<EQIVFileSysError>("EQIVFileSysError");
}

TEST(Errors, ComponentMessagesNameTheComponent) {
  EXPECT_EQ(ComponentErrorPrefix(u"Fifo1") + u"FIFO structure too large",
            u"Component \"Fifo1\": FIFO structure too large");
}

// Expects the hooks to be unset, so no earlier code in this test program may have assigned them.
TEST(Hooks, StartEmptyAndCleared) {
  EXPECT_FALSE(MathFeedBackProc);
  EXPECT_FALSE(AbortMathProc);
  EXPECT_EQ(LastProcStat, 0);
}

}  // namespace
}  // namespace qiv
