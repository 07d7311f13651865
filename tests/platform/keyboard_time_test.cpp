// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bios_keyboard.h"
#include "platform/bios_time.h"
#include "platform/hosting/platform_install.h"
#include "platform/interrupts.h"
#include "platform/platform_context.h"
#include "platform/ports.h"
#include "support/test_platform.h"

namespace {

// Nothing runs on real time here. The tests move `host.nowMicros` by hand or let `host.onWait` act
// during a wait, then read the effect from the next platform call.
class KeyboardTimeTest : public PlatformTest {};

TEST_F(KeyboardTimeTest, ExtendedKeyReadsAsZeroThenScanCode) {
  host.TypeKey(0, 0x48);  // up arrow
  // A character of 0 makes the key read as two bytes, while 'a' gives its character alone although
  // it too has a scan code. Two keys therefore take three reads.
  host.TypeKey('a', 0x1E);
  EXPECT_TRUE(BiosKeyWaiting());
  EXPECT_TRUE(BiosKeyWaiting()) << "the waiting key stays in the buffer";
  EXPECT_EQ(DosReadCharNoEcho(), 0);
  EXPECT_EQ(DosReadCharNoEcho(), 0x48);
  EXPECT_EQ(DosReadCharNoEcho(), 'a');
  EXPECT_FALSE(BiosKeyWaiting());
}

TEST_F(KeyboardTimeTest, BiosReadKeyGivesScanAndCharacter) {
  host.TypeKey(0x1B, 0x01);
  EXPECT_EQ(BiosReadKey(), 0x011B);
}

TEST_F(KeyboardTimeTest, ReadingWaitsOnTheHostUntilAKeyArrives) {
  host.onWait = [this](machine::Machine&) {
    // `waitCount` already includes the wait in progress when the callback runs, so the key arrives
    // during the fifth wait and the read needs no sixth.
    if (host.waitCount == 5) host.TypeKey('x', 0x2D);
  };
  EXPECT_EQ(DosReadCharNoEcho(), 'x');
  EXPECT_EQ(host.waitCount, 5u);
}

// The host's request to keep the work reaches the program once, at its next
// wait, and the program goes on reading its key.
TEST_F(KeyboardTimeTest, AKeepRequestRunsTheKeepHandlerOnceAtTheNextWait) {
  static int kept = 0;
  // The lambda has to be a plain function pointer and cannot capture, hence the static counter. It
  // is reset because a static outlives one run of the test.
  kept = 0;
  SetKeepHandler(+[] { ++kept; });
  host.keep = true;
  host.onWait = [this](machine::Machine&) {
    if (host.waitCount == 3) host.TypeKey('a', 0x1E);
    // The count runs on over both reads, so 'b' comes three waits after 'a'. Those waits would
    // show a second call if the request were still pending.
    if (host.waitCount == 6) host.TypeKey('b', 0x30);
  };
  EXPECT_EQ(DosReadCharNoEcho(), 'a');
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(DosReadCharNoEcho(), 'b');
  EXPECT_EQ(kept, 1) << "one request, one call";
  SetKeepHandler(nullptr);
}

TEST_F(KeyboardTimeTest, ShiftFlagsComeFromTheBiosDataArea) {
  machine->memory.Write(machine::kShiftFlagsAddress, 0x05);
  EXPECT_EQ(BiosShiftFlags(), 0x05);
}

TEST_F(KeyboardTimeTest, TickCountFollowsHostTimeAndItsLowWordWraps) {
  machine::MachineConfig config;
  config.initialTicks = 0xFFFE;
  Reconfigure(config);
  const uint32_t start = BiosTickCount();
  // 54925 is the tick length rounded down, so three of them fall just short of three ticks and the
  // extra 10 microseconds make up for it. From 0xFFFE the count goes to 0x10001, whose low word is
  // 1.
  host.nowMicros += 3 * 54925 + 10;
  EXPECT_EQ(BiosTickCount() - start, 3u);
  EXPECT_EQ(uint16_t(BiosTickCount()), uint16_t(start + 3));
  EXPECT_LT(uint16_t(BiosTickCount()), 0xFFFE) << "low word wrapped";
}

int tickRoutineRuns = 0;
void CountTick() { ++tickRoutineRuns; }

TEST_F(KeyboardTimeTest, TimerTickRoutineRunsOncePerTickWhileInterruptsAreOn) {
  tickRoutineRuns = 0;
  const FarPtr previous = DosGetVector(0x1C);
  EXPECT_EQ(machine->memory.Read(previous.Linear()), 0xCF) << "BIOS default is an IRET";
  DosSetVector(0x1C, RoutineAddress(&CountTick));
  // Moving the clock runs nothing by itself; the due ticks are delivered inside the next platform
  // call. The spare 100 microseconds also cover the rounding of the single-tick steps further
  // down.
  host.nowMicros += 2 * 54925 + 100;
  BiosTickCount();
  EXPECT_EQ(tickRoutineRuns, 2);
  DisableInterrupts();
  host.nowMicros += 54925;
  BiosTickCount();
  EXPECT_EQ(tickRoutineRuns, 2);
  // The tick that fell while interrupts were off was held, not lost. It runs inside this call,
  // with no clock read in between.
  EnableInterrupts();
  EXPECT_EQ(tickRoutineRuns, 3);
  DosSetVector(0x1C, previous);
  host.nowMicros += 54925;
  BiosTickCount();
  EXPECT_EQ(tickRoutineRuns, 3);
}

TEST_F(KeyboardTimeTest, APollingLoopWaitsForTheNextTickInsteadOfSpinning) {
  for (int i = 0; i < 100; ++i) BiosKeyWaiting();
  EXPECT_GE(host.waitCount, 10u);
  EXPECT_LE(host.waitCount, 13u);
  const uint64_t waits = host.waitCount;
  // Work between polls (a port write) keeps the program running.
  for (int i = 0; i < 100; ++i) {
    // The write comes before the poll, so it also ends the row of polls left over from the first
    // loop.
    PortOut(0x3D9, 1);
    BiosKeyWaiting();
  }
  EXPECT_EQ(host.waitCount, waits);
}

TEST_F(KeyboardTimeTest, WaitOneSecondLastsOneSecondOfHostTime) {
  const uint64_t before = host.nowMicros;
  DosWaitOneSecond();
  EXPECT_GE(host.nowMicros - before, 1000000u);
  // The upper bound rules out a wait rounded to whole timer ticks: 18 ticks are about 988,657
  // microseconds, too short, and 19 about 1,043,583, too long.
  EXPECT_LT(host.nowMicros - before, 1001000u);
}

}  // namespace
