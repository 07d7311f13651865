// SPDX-License-Identifier: GPL-3.0-or-later
#include "input_fixture.h"
#include "platform/internal/platform_state.h"
#include "platform/interrupts.h"

namespace {

// Drives the joystick code against a simulated game port, from detection and calibration up to the
// pointer events it posts. Some tests call the reading and velocity steps by hand; others let
// timer ticks run the hooked tick routine and then take the events from the ring. Calibration must
// come before readings, since its loop limit is their scale, and it expects a centred stick.
class JoystickTest : public InputTest {
 protected:
  // The mouse is absent so that the automatic choice gets as far as the joystick.
  void Connect(bool a, bool b) {
    machine::MachineConfig config;
    config.mouse = machine::MousePresence::kAbsent;
    config.joystickA = a;
    config.joystickB = b;
    Reconfigure(config);
  }
  // Lets `ticks` timer ticks pass; each runs the tick routine once.
  void RunTicks(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      // Just over the PC timer's period of about 54.9 ms, so one tick falls due in each round.
      host.nowMicros += 55000;
      PlatformEntryPoint(false);
    }
  }
  // Reads the slots directly instead of through ConsumeEvent, so the tests see the raw words and
  // CurrentInput stays as it was.
  std::vector<InputEvent> TakeQueuedEvents() {
    std::vector<InputEvent> events;
    while (!EventQueueEmpty()) {
      events.push_back(EventQueue.slots[EventQueue.readIndex]);
      EventQueue.readIndex = uint16_t((EventQueue.readIndex + 1) % kEventQueueSlots);
    }
    return events;
  }
};

TEST_F(JoystickTest, DetectionFindsTheConnectedSticks) {
  struct Case {
    bool a, b;
    // Bit 0 stands for stick A and bit 1 for stick B, so both together give 3.
    uint8_t found;
  } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 3}};
  for (const Case& c : cases) {
    Connect(c.a, c.b);
    EXPECT_EQ(DetectJoysticks(), c.found) << c.a << c.b;
  }
}

// The one-shot lasts 24 us plus 0.011 us per ohm and every port read takes
// 1 us, so the calibration sees a centred stick after about 574 reads.
TEST_F(JoystickTest, CalibrationMakesACentredStickReadAbout128) {
  Connect(true, false);
  EXPECT_EQ(StartJoystick(), kJoystickAMask);
  // A centred axis of 50000 ohms takes 24 + 550 = 574 reads, and the limit is twice that, about
  // 1148.
  EXPECT_NEAR(Joystick.loopLimit, 2 * 574, 4);
  struct Case {
    uint32_t ohms;
    int reading;
  } cases[] = {{50000, 128}, {0, 250}, {25000, 190}, {75000, 66}, {100000, 5}};
  // The reading is the share of the limit left when the one-shot ends, on a scale of about 256, so
  // it falls as resistance grows. At 0 ohms 24 of 1148 reads are used, which leaves about 250; at
  // 100000 ohms 1124 are used, which leaves about 5.
  for (const Case& c : cases) {
    machine->gamePort.SetAxis(0, c.ohms);
    machine->gamePort.SetAxis(1, 50000);
    ReadGamePort();
    EXPECT_NEAR(AxisReading(0x01), c.reading, 2) << c.ohms;
    EXPECT_NEAR(AxisReading(0x02), 128, 2);
  }
}

TEST_F(JoystickTest, VelocityHasADeadZoneAndGrowsWithTheSquare) {
  // The values follow the squared distance from 128, divided by 128 and given its sign: 192 is 64
  // away, and 4096 / 128 = 32. A distance of 11 gives 121 / 128, which is 0, and 12 gives 1.
  // Reading 0 is a case of its own and gives no movement instead of full speed.
  struct Case {
    uint8_t reading;
    int16_t velocity;
  } cases[] = {{0, 0}, {128, 0}, {139, 0}, {117, 0}, {140, 1}, {116, -1}, {192, 32}, {255, 126}, {1, -126}};
  for (const Case& c : cases) EXPECT_EQ(AxisVelocity(c.reading), c.velocity) << int(c.reading);
}

TEST_F(JoystickTest, NoJoystickLeavesTheTickRoutineIdle) {
  Connect(false, false);
  SetupInputDevice(kInputAutomatic);
  EXPECT_EQ(Joystick.activeMask, 0);
  EXPECT_EQ(Joystick.loopLimit, 0);
  EXPECT_EQ(DosGetVector(0x1C), RoutineAddress(&TickRoutine)) << "hooked all the same";
  RunTicks(5);
  EXPECT_TRUE(EventQueueEmpty());
}

TEST_F(JoystickTest, StickPushedLeftMovesThePointerToTheLimitAndStops) {
  Connect(true, false);
  SetupInputDevice(kInputJoystick);
  machine->gamePort.SetAxis(0, 100000);  // right: reads low, moves right
  // The way from 20 to 299 takes about 19 ticks at some 15 pixels each, so 40 ticks are sure to
  // reach the limit.
  RunTicks(40);
  std::vector<InputEvent> events = TakeQueuedEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().word3, 299);
  EXPECT_EQ(events.back().word4, 4);
  machine->gamePort.SetAxis(0, 0);  // left
  RunTicks(1);
  events = TakeQueuedEvents();
  ASSERT_EQ(events.size(), 1u);
  // 124 / 8 is 15 in integers, so x should be within a pixel of 284 after one tick.
  EXPECT_NEAR(events[0].word3, 299 - 124 / 8, 1) << "about 16 pixels a tick at full deflection";
  RunTicks(40);
  events = TakeQueuedEvents();
  EXPECT_EQ(events.back().word3, 20);
  RunTicks(3);
  EXPECT_TRUE(TakeQueuedEvents().empty()) << "at the limit nothing more is posted";
}

TEST_F(JoystickTest, CentredStickIsStillAndButtonsPostOnePressAndOneRelease) {
  Connect(true, false);
  SetupInputDevice(kInputJoystick);
  RunTicks(2);
  std::vector<InputEvent> events = TakeQueuedEvents();
  ASSERT_EQ(events.size(), 1u) << "one move to the start position, then nothing";
  EXPECT_EQ(events[0].word1, kPointerMoved);
  EXPECT_EQ(events[0].word3, 20);
  machine->gamePort.SetButton(0, true);
  // The button stays down for three ticks, but only the change posts an event.
  RunTicks(3);
  events = TakeQueuedEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].word1, kLeftPressed);
  EXPECT_EQ(events[0].word2, 1);
  machine->gamePort.SetButton(0, false);
  machine->gamePort.SetButton(1, true);
  RunTicks(3);
  events = TakeQueuedEvents();
  // Both buttons changed between two ticks, yet each change gets its own event, the left one
  // first.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].word1, kLeftReleased);
  EXPECT_EQ(events[1].word1, kRightPressed);
  EXPECT_EQ(events[1].word2, 2);
}

TEST_F(JoystickTest, WithTwoSticksJoystickADrivesThePointer) {
  Connect(true, true);
  SetupInputDevice(kInputJoystick);
  EXPECT_EQ(Joystick.activeMask, kJoystickAMask | kJoystickBMask);
  machine->gamePort.SetAxis(2, 0);       // B pushed left: no effect on the pointer
  machine->gamePort.SetAxis(1, 100000);  // A pushed down
  RunTicks(3);
  const std::vector<InputEvent> events = TakeQueuedEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().word3, 20);
  // At about 15 pixels a tick, y gets from 4 past 20 with the second step.
  EXPECT_GT(events.back().word4, 20);
}

TEST_F(JoystickTest, EqualReadingsKeepThePreviousVelocities) {
  Connect(true, false);
  StartJoystick();
  SetJoystickLimits(20, 4, 299, 195);
  SetJoystickPosition(150, 100);
  machine->gamePort.SetAxis(0, 0);  // x reads high, y centred
  ReadGamePort();
  UpdateJoystickPositions();
  // A stick held left reads about 250, which gives about +116; a positive x velocity therefore
  // means left.
  const int16_t vx = Joystick.velocity[0];
  EXPECT_GT(vx, 100);
  machine->gamePort.SetAxis(0, 75000);
  machine->gamePort.SetAxis(1, 75000);  // both read the same
  ReadGamePort();
  ASSERT_EQ(AxisReading(1), AxisReading(2));
  UpdateJoystickPositions();
  // Readings of about 66 would give about -30 on both axes. Because the two are equal, the
  // velocities from the update before stay in force.
  EXPECT_EQ(Joystick.velocity[0], vx);
  EXPECT_EQ(Joystick.velocity[1], 0);
}

TEST_F(JoystickTest, ShutdownGivesTheTimerTickBack) {
  Connect(true, false);
  const FarPtr before = DosGetVector(0x1C);
  SetupInputDevice(kInputAutomatic);
  EXPECT_EQ(joystickSetUp, 1) << "no mouse, so the joystick is tried";
  SetupInputDevice(kInputAutomatic);  // a second start does not hook twice
  ShutdownInputDevices();
  // A second hook would have saved the program's own tick routine as the old vector, and shutdown
  // would have put that back instead.
  EXPECT_EQ(DosGetVector(0x1C), before);
  EXPECT_EQ(joystickSetUp, 0);
}

}  // namespace
