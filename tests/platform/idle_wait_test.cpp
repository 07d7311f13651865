// SPDX-License-Identifier: GPL-3.0-or-later
// An idle program sleeps past the ticks only while nothing can see them, and
// the tick counter then stands where the timer would have brought it.
#include <string>
#include <vector>

#include "platform/bios_keyboard.h"
#include "platform/bios_time.h"
#include "platform/interrupts.h"
#include "platform/machine/bios_ticks.h"
#include "platform/platform_context.h"
#include "platform/ports.h"
#include "support/test_platform.h"

namespace {

constexpr uint64_t kTenSeconds = 10'000'000;

int tickRoutineRuns = 0;
void CountTick() { ++tickRoutineRuns; }

// Polls the keyboard as an idle loop does, reading the clock after every
// `clockEvery`-th poll (0: never).
void PollIdle(int polls, int clockEvery = 0) {
  for (int i = 1; i <= polls; ++i) {
    BiosKeyWaiting();
    if (clockEvery && i % clockEvery == 0) BiosTickCount();
  }
}

class IdleWaitTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    host.inputAfterMicros = kTenSeconds;
    tickRoutineRuns = 0;
  }
};

struct ObserverCase {
  const char* name;
  int clockEvery;
  bool tickRoutine;
  bool speakerOn;
};

class TickObserverTest : public IdleWaitTest, public ::testing::WithParamInterface<ObserverCase> {};

TEST_P(TickObserverTest, AnIdleLoopSleepsPastTicksOnlyWhileNothingSeesThem) {
  const ObserverCase& c = GetParam();
  if (c.tickRoutine) DosSetVector(0x1C, RoutineAddress(&CountTick));
  if (c.speakerOn) PortOut(0x61, 0x33);
  PollIdle(60, c.clockEvery);
  if (c.clockEvery || c.tickRoutine || c.speakerOn) {
    EXPECT_EQ(host.inputWaits, 0u);
    EXPECT_GE(host.waitCount, 4u) << "a wait for each tick";
    EXPECT_LT(host.nowMicros, kTenSeconds);
  } else {
    EXPECT_EQ(host.waitCount, 1u) << "the first wait of a row ends at the next tick";
    EXPECT_GE(host.inputWaits, 3u);
  }
  if (c.tickRoutine) {
    EXPECT_EQ(uint64_t(tickRoutineRuns), machine::TicksAtMicros(host.nowMicros));
  }
}

INSTANTIATE_TEST_SUITE_P(Observers, TickObserverTest,
                         ::testing::Values(ObserverCase{"Nothing", 0, false, false},
                                           ObserverCase{"ClockReadEachPoll", 1, false, false},
                                           // Fewer reads than entry points before a wait.
                                           ObserverCase{"ClockReadEveryNinthPoll", 9, false, false},
                                           ObserverCase{"TickRoutine", 0, true, false},
                                           ObserverCase{"Speaker", 0, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// After the sleep the counter is caught up: as many ticks as the host's
// time holds, as if each had been counted when it fell.
TEST_F(IdleWaitTest, TheTickCountAfterASleepIsTheTimersCount) {
  machine::MachineConfig config;
  config.initialTicks = 0xFFF0;
  Reconfigure(config);
  const uint64_t startTicks = machine::TicksAtMicros(host.nowMicros);
  PollIdle(20);
  ASSERT_EQ(host.inputWaits, 1u);
  const uint32_t count = BiosTickCount();
  EXPECT_EQ(count - 0xFFF0, machine::TicksAtMicros(host.nowMicros) - startTicks);
  EXPECT_GE(count - 0xFFF0, 182u) << "ten seconds of ticks and more";
}

// Idle entry points on a way through the program, between its pauses, are
// no loop: they wait for a tick at most, never for input.
TEST_F(IdleWaitTest, EntryPointsBetweenPausesNeverSleepUntilInput) {
  for (int i = 0; i < 6; ++i) {
    PollIdle(5);
    DosWaitOneSecond();
  }
  EXPECT_EQ(host.inputWaits, 0u);
  EXPECT_GE(host.waitCount, 3u);
}

// A key read that waits sleeps until the key too; a tick routine keeps it
// to one wait a tick.
TEST_F(IdleWaitTest, AKeyReadSleepsUntilTheKeyUnlessATickRoutineRuns) {
  host.onWait = [this](machine::Machine&) { host.TypeKey('a', 0x1E); };
  EXPECT_EQ(DosReadCharNoEcho(), 'a');
  EXPECT_EQ(host.inputWaits, 1u);
  EXPECT_EQ(host.waitCount, 0u);
  EXPECT_GE(host.nowMicros, kTenSeconds);

  DosSetVector(0x1C, RoutineAddress(&CountTick));
  host.onWait = [this](machine::Machine&) {
    if (host.waitCount == 3) host.TypeKey('b', 0x30);
  };
  EXPECT_EQ(DosReadCharNoEcho(), 'b');
  EXPECT_EQ(host.inputWaits, 1u) << "no more sleeps";
  EXPECT_EQ(host.waitCount, 3u);
  EXPECT_GE(tickRoutineRuns, 2);
}

// The host hears whether the program waits for keys when that changes: a
// key read that waits says so, an idle poll says what the program last set.
TEST_F(IdleWaitTest, TheHostHearsWhenTheProgramWaitsForKeys) {
  host.onWait = [this](machine::Machine&) { host.TypeKey('a', 0x1E); };
  DosReadCharNoEcho();
  host.onWait = nullptr;
  PollIdle(20);
  const bool before = SetWaitingForKeys(true);
  EXPECT_FALSE(before);
  PollIdle(20);
  EXPECT_TRUE(SetWaitingForKeys(before));
  PollIdle(20);
  EXPECT_EQ(host.keysWanted, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
