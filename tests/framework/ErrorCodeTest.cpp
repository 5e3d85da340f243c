/*
 * Checks that SetErrorCode keeps the first nonzero code until gErrorCode is set back to 0, ignores
 * 0, and prints the code it stores only while gDebugFlag is set.
 */
#include <gtest/gtest.h>

#include "framework/ErrorCode.h"

namespace {

// Clearing on both sides matters because a code left latched by one test would turn every later
// SetErrorCode into a no-op.
struct ErrorCodeTest : ::testing::Test {
  void SetUp() override { gErrorCode = 0; }
  void TearDown() override { gErrorCode = 0; }
};

TEST_F(ErrorCodeTest, FirstErrorStaysUntilCleared) {
  SetErrorCode(-108);
  SetErrorCode(-38);
  EXPECT_EQ(gErrorCode, -108);
  gErrorCode = 0;
  SetErrorCode(-38);
  EXPECT_EQ(gErrorCode, -38);
}

TEST_F(ErrorCodeTest, ZeroChangesNothingAndPositiveIsStored) {
  SetErrorCode(0);
  EXPECT_EQ(gErrorCode, 0);
  SetErrorCode(5);
  EXPECT_EQ(gErrorCode, 5);
}

TEST_F(ErrorCodeTest, DebugPrinterIsSilentWhileFlagIsClear) {
  ::testing::internal::CaptureStdout();
  SetErrorCode(-61);
  DebugPrintf("gGame is nil");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  gDebugFlag = 1;
  gErrorCode = 0;
  ::testing::internal::CaptureStdout();
  SetErrorCode(-61);
  gDebugFlag = 0;
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "ErrorCode -61 set.\n");
}

}  // namespace
