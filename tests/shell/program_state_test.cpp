// ResetProgramState gives back the state of a fresh process, whatever an
// earlier run left behind.
#include "shell/program_state.h"

#include "resources/memory_blocks.h"
#include "support/test_platform.h"

namespace {

using ProgramStateTest = PlatformTest;

// The heaps know their blocks: a reset gives back every one, also those
// whose pointers the program has lost or overwritten.
TEST_F(ProgramStateTest, ResetReleasesEveryBlockOfBothHeaps) {
  ASSERT_NE(AllocateNearBlock(0x8000), nullptr);
  ASSERT_NE(AllocateFarBlock(kDefaultFarHeapBytes / 2 + 1), nullptr);
  ASSERT_LT(NearHeapFreeBytes(), 0x8000);

  ResetProgramState();

  EXPECT_EQ(NearHeapFreeBytes(), kDefaultNearHeapBytes);
  void* whole = AllocateFarBlock(kDefaultFarHeapBytes);
  EXPECT_NE(whole, nullptr);
  ReleaseFarBlock(whole);
}

}  // namespace
