// SPDX-License-Identifier: GPL-3.0-or-later
// ResetProgramState gives back the state of a fresh process, whatever an
// earlier run left in any field of any part.
#include "shell/program_state.h"

#include <cstring>
#include <type_traits>

#include "colouring/colouring_state.h"
#include "demo/demo_state.h"
#include "graphics/graphics_state.h"
#include "input/input_state.h"
#include "picture/picture_state.h"
#include "print/print_state.h"
#include "resources/memory_blocks.h"
#include "resources/resources_state.h"
#include "screen/screen_state.h"
#include "setup/setup_state.h"
#include "shell/shell_state.h"
#include "sound/sound_state.h"
#include "support/test_platform.h"

namespace {

// A byte that no field starts with in every byte.
constexpr unsigned char kLeftover = 0x5A;

template <typename State>
void PlantLeftovers(State& state) {
  static_assert(std::is_trivially_copyable_v<State>, "a part's state is plain data");
  std::memset(static_cast<void*>(&state), kLeftover, sizeof state);
}

template <typename State>
bool IsFresh(const State& state) {
  return state == State{};
}

using ProgramStateTest = PlatformTest;

TEST_F(ProgramStateTest, ResetClearsALeftoverInEveryFieldOfEveryPart) {
  PlantLeftovers(soundState);
  PlantLeftovers(graphicsState);
  PlantLeftovers(inputState);
  PlantLeftovers(resourcesState);
  PlantLeftovers(pictureState);
  PlantLeftovers(colouringState);
  PlantLeftovers(setupState);
  PlantLeftovers(printState);
  PlantLeftovers(screenState);
  PlantLeftovers(demoState);
  PlantLeftovers(shellState);
  ASSERT_FALSE(IsFresh(graphicsState));

  ResetProgramState();

  EXPECT_TRUE(IsFresh(soundState)) << "sound";
  EXPECT_TRUE(IsFresh(graphicsState)) << "graphics";
  EXPECT_TRUE(IsFresh(inputState)) << "input";
  EXPECT_TRUE(IsFresh(resourcesState)) << "resources";
  EXPECT_TRUE(IsFresh(pictureState)) << "picture";
  EXPECT_TRUE(IsFresh(colouringState)) << "colouring";
  EXPECT_TRUE(IsFresh(setupState)) << "setup";
  EXPECT_TRUE(IsFresh(printState)) << "print";
  EXPECT_TRUE(IsFresh(screenState)) << "screen";
  EXPECT_TRUE(IsFresh(demoState)) << "demo";
  EXPECT_TRUE(IsFresh(shellState)) << "shell";
}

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
