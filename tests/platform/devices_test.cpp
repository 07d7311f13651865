// SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>
#include <vector>

#include "platform/dos_exit.h"
#include "platform/internal/platform_state.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "platform/mouse_driver.h"
#include "platform/ports.h"
#include "sound/speaker.h"
#include "support/test_platform.h"

namespace {

// Drives the emulated hardware and DOS services the way a program would, through ports, memory and
// driver calls, and checks what comes out at the port, the handler or the host. It covers the game
// port, speaker, mouse, program exit, port trace and text console. Host input and console output
// are checked after a call to PlatformEntryPoint. Handlers here are plain functions that record
// into globals, so each test that uses one resets its global first.
class DevicesTest : public PlatformTest {};

// Measures one axis the way a game-port routine does: latch the PIT, trigger
// the port, and poll until the axis bit falls. Returns the elapsed PIT counts.
uint16_t MeasureAxis(int axisBit) {
  // The value 0x06 latches counter 0, which is then read low byte first. The low byte has its own
  // statement because C++ doesn't fix the order in which the operands of | are evaluated.
  auto pit = [] {
    PortOut(0x43, 0x06);
    const uint8_t low = PortIn(0x40);
    return uint16_t(low | PortIn(0x40) << 8);
  };
  const uint16_t start = pit();
  PortOut(0x201, 0);
  // The limit ends the wait for an axis that never falls. At about 4.8 counts a round, 2000 rounds
  // cover some 9600 counts, well beyond the longest expected time of about 1341.
  for (int i = 0; i < 2000; ++i) {
    const uint16_t now = pit();
    // The timer counts down, so elapsed time is start minus now; the 16-bit cast keeps that right
    // when the counter wraps once.
    if (!(PortIn(0x201) & axisBit)) return uint16_t(start - now);
  }
  return 0;
}

TEST_F(DevicesTest, GamePortOneShotsFallAfterTheStickResistance) {
  machine::MachineConfig config;
  config.joystickA = true;
  Reconfigure(config);
  struct Case {
    int position;
    double expectedMicros;  // 24 us + 0.011 us per ohm
  } cases[] = {{-32768, 24}, {0, 24 + 0.011 * 50000}, {32767, 24 + 0.011 * 100000}};
  for (const Case& c : cases) {
    machine->gamePort.SetAxis(0, machine::GamePort::OhmsForPosition(c.position));
    // The PIT runs at 1.193182 MHz, so the centre position's 24 + 550 = 574 us comes to about 685
    // counts.
    const double counts = c.expectedMicros * 1.193182;
    // One polling round takes four port accesses, about 4.8 counts.
    EXPECT_NEAR(MeasureAxis(0x01), counts, 6.0) << c.position;
  }
  EXPECT_EQ(MeasureAxis(0x04), 0) << "joystick B is absent: its one-shot never falls";
  machine->gamePort.SetButton(0, true);
  // Button bits read 0 while pressed: button 0 clears bit 4 and the free button 1 leaves bit 5
  // set.
  EXPECT_EQ(PortIn(0x201) & 0x30, 0x20);
}

TEST_F(DevicesTest, ClickIsOneSteadyToneAndLeavesTheSpeakerOff) {
  // The two low bits, which switch the speaker, are off, while the others hold a pattern that the
  // click must put back.
  PortOut(0x61, 0x30);
  PlayClick();
  ASSERT_EQ(host.sounds.size(), 1u);
  const std::vector<ToneSegment>& s = host.sounds[0];
  ASSERT_EQ(s.size(), 30u);
  for (const ToneSegment& t : s) EXPECT_EQ(t.divisor, 1193182 / 1300);
  EXPECT_EQ(PortIn(0x61), 0x30);
  PlayErrorTone();
  // One click and 20 sounds of the error tone make 21, so the error tone runs from index 1 to
  // index 20.
  ASSERT_EQ(host.sounds.size(), 21u);
  EXPECT_EQ(host.sounds[1][0].divisor, 1193182 / 4000);
  EXPECT_EQ(host.sounds[20][0].divisor, 1193182 / 5900);
  EXPECT_EQ(PortIn(0x61) & 3, 0);
}

std::vector<std::vector<uint16_t>> mouseCalls;
void RecordMouse(uint16_t c, uint16_t b, uint16_t x, uint16_t y) { mouseCalls.push_back({c, b, x, y}); }

TEST_F(DevicesTest, MouseDriverScalesClampsAndFiltersByMask) {
  mouseCalls.clear();
  uint16_t status = 0, buttons = 0;
  MouseReset(&status, &buttons);
  EXPECT_EQ(status, 0xFFFF);
  EXPECT_EQ(buttons, 2);
  MouseSetHorizontalRange(40, 598);
  MouseSetVerticalRange(4, 195);
  MouseSetEventHandler(0x06, &RecordMouse);  // presses and releases of the left button only
  // The driver doubles x, so 100 arrives as 200 while y stays 50. The later move to (0, 199) is
  // clamped to (40, 195). The moves themselves and the right button's press are outside the mask
  // 0x06.
  machine->mouse.HostMoveTo(100, 50);
  machine->mouse.HostButtons(1);
  machine->mouse.HostMoveTo(0, 199);
  machine->mouse.HostButtons(0);
  machine->mouse.HostButtons(2);
  PlatformEntryPoint(false);
  ASSERT_EQ(mouseCalls.size(), 2u);
  EXPECT_EQ(mouseCalls[0], (std::vector<uint16_t>{0x02, 1, 200, 50}));
  EXPECT_EQ(mouseCalls[1], (std::vector<uint16_t>{0x04, 0, 40, 195}));
  MouseReset(&status, &buttons);
  machine->mouse.HostButtons(0);
  PlatformEntryPoint(false);
  EXPECT_EQ(mouseCalls.size(), 2u) << "reset removes the handler";
}

TEST_F(DevicesTest, MousePresenceIsConfigured) {
  machine::MachineConfig config;
  config.mouse = machine::MousePresence::kAbsent;
  Reconfigure(config);
  // Without a driver the vector is null. A refusing one has a vector that doesn't point at a bare
  // IRET (0xCF), and shows itself only when reset reports 0xFFFF buttons.
  EXPECT_TRUE(DosGetVector(0x33).IsNull());
  config.mouse = machine::MousePresence::kRefusing;
  Reconfigure(config);
  const FarPtr v = DosGetVector(0x33);
  EXPECT_FALSE(v.IsNull());
  EXPECT_NE(PeekByte(v.segment, v.offset), 0xCF);
  uint16_t status = 0, buttons = 0;
  MouseReset(&status, &buttons);
  EXPECT_EQ(buttons, 0xFFFF);
}

int exitHandlerRuns = 0;
void CountExit() { ++exitHandlerRuns; }

TEST_F(DevicesTest, ExitRunsTheHandlerOnceThenEndsWithTheStatus) {
  exitHandlerRuns = 0;
  DosRegisterExitHandler(&CountExit);
  try {
    DosExit(3);
    FAIL() << "DosExit returned";
  } catch (const ProgramExited& e) {
    EXPECT_EQ(e.status, 3);
  }
  EXPECT_EQ(exitHandlerRuns, 1);
  // A second exit still ends the program, but the handler was used up by the first, so the count
  // stays at 1.
  EXPECT_THROW(DosExit(1), ProgramExited);
  EXPECT_EQ(exitHandlerRuns, 1);
}

TEST_F(DevicesTest, PortTraceRecordsEveryAccess) {
  machine->tracePorts = true;
  // A word write is two byte writes: the low byte 0x01 to the port itself, the high byte 0x0F to
  // the next one.
  PortOut16(0x3CE, 0x0F01);
  ASSERT_EQ(machine->portTrace.size(), 2u);
  EXPECT_EQ(machine->portTrace[0].port, 0x3CE);
  EXPECT_EQ(machine->portTrace[0].value, 0x01);
  EXPECT_EQ(machine->portTrace[1].port, 0x3CF);
  EXPECT_EQ(machine->portTrace[1].value, 0x0F);
}

// Every way of writing the console's memory reaches the host's rows.
TEST_F(DevicesTest, ConsoleRowsReachTheHost) {
  // A console cell is a character byte followed by an attribute byte, so the word 0x0748 stores
  // 'H' and then 7.
  const uint8_t hi[] = {'H', 7, 'i', 7};
  struct Case {
    const char* name;
    std::function<void(uint16_t offset)> write;  // "Hi" at `offset`
  } cases[] = {
      {"bytes", [](uint16_t o) { PokeByte(0xB000, o, 'H'), PokeByte(0xB000, uint16_t(o + 2), 'i'); }},
      {"words", [](uint16_t o) { PokeWord(0xB000, o, 0x0748), PokeWord(0xB000, uint16_t(o + 2), 0x0769); }},
      {"block copy", [&](uint16_t o) { PokeCopyBytes(0xB000, o, hi, sizeof hi); }},
      {"word fill",
       [](uint16_t o) {
         PokeFillWords(0xB000, o, 0x0748, 1), PokeFillWords(0xB000, uint16_t(o + 2), 0x0769, 1);
       }},
  };
  int row = 0;
  for (const Case& c : cases) {
    ++row;
    // A row takes 160 bytes and the extra 4 skip two cells, hence the two blanks before "Hi". Each
    // way of writing gets its own row, so one can't pass on another's output.
    c.write(uint16_t(160 * row + 4));
    PlatformEntryPoint(false);
    EXPECT_EQ(host.consoleRows[size_t(row)].substr(0, 4), "  Hi") << c.name;
  }
}

}  // namespace
