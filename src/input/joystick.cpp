// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/joystick.h"

#include "input/event_queue.h"
#include "input/pointer.h"
#include "platform/interrupts.h"
#include "platform/ports.h"

namespace {

// Times the game port's axes by polling, turns the readings into pointer movement and posts it to
// the event queue. StartJoystick detects and calibrates the sticks, then hooks the timer tick.
// Each tick then runs ReadGamePort, UpdateJoystickPositions and JoystickEvents in that order, as
// each works on what the one before left in Joystick. The main program shares that state with the
// tick, so it holds the tick off with the busy flag or with interrupts disabled while changing it.
constexpr uint16_t kGamePort = 0x201;
constexpr uint16_t kPitCommand = 0x43;
constexpr uint16_t kPitChannel0 = 0x40;
// Channel 0, latch the count.
constexpr uint8_t kPitLatchChannel0 = 0x06;
constexpr uint8_t kTimerTickVector = 0x1C;
constexpr uint16_t kDetectLoops = 800;
// A joystick answers when one of its axes falls within this many PIT counts.
constexpr uint16_t kAnswerMinCounts = 120;
constexpr uint16_t kAnswerMaxCounts = 2000;
constexpr uint16_t kCalibrationLoops = 4097;

uint16_t ReadPitCount() {
  // Latching freezes the count, so that the low and high bytes read next belong to the same
  // moment.
  PortOut(kPitCommand, kPitLatchChannel0);
  const uint8_t low = PortIn(kPitChannel0);
  const uint8_t high = PortIn(kPitChannel0);
  return uint16_t(high << 8 | low);
}

bool Answers(uint16_t timeX, uint16_t timeY) {
  // Both axes must have fallen, but only one within the range: times of 900 and 2500 answer, 900
  // and 0 do not.
  auto inRange = [](uint16_t t) { return t >= kAnswerMinCounts && t <= kAnswerMaxCounts; };
  return timeX != 0 && timeY != 0 && (inRange(timeX) || inRange(timeY));
}

// The calibration time of one joystick: how many reads its first port
// change took, or 0 when the measurement says nothing usable.
int CalibrationTime(uint8_t mask) {
  Joystick.activeMask = mask;
  Joystick.loopLimit = kCalibrationLoops;
  ReadGamePort();
  // No change means no stick, and a full record table means a port too restless to measure.
  if (Joystick.recordCount == 0 || Joystick.recordCount == kTransitionRecords) return 0;
  // The remaining count runs down from the limit, so 4097 - 3500 means 597 polls before the first
  // axis fell.
  const int t = int(Joystick.loopLimit) - int(Joystick.records[0].remaining);
  if (t < 0 || t >= kCalibrationLoops || t <= 8) return 0;
  return t;
}

// Rounds up to whole pixels: 80 eighths give 10, 81 give 11.
int16_t PixelOf(int16_t eighths) { return int16_t((eighths + 7) >> 3); }

int16_t ClampPosition(int value, int16_t minimum, int16_t maximum) {
  // The limits come in pixels, the value in eighths.
  const int low = 8 * minimum;
  const int high = 8 * maximum;
  return int16_t(value < low ? low : value > high ? high : value);
}

}  // namespace

uint8_t DetectJoysticks() {
  uint16_t times[4] = {0, 0, 0, 0};
  uint8_t pending = 0x0F;
  uint16_t count = kDetectLoops;
  // An interrupt during the polling would lengthen the measured times.
  DisableInterrupts();
  const uint16_t start = ReadPitCount();
  // Any write to the port starts the one-shots; each axis bit stays 1 until its own runs out.
  PortOut(kGamePort, 0);
  for (;;) {
    uint16_t now = 0;
    uint8_t bits = 0;
    do {
      now = ReadPitCount();
      bits = uint8_t(PortIn(kGamePort) & pending);
      // The 800 polls are shared by all four axes, so absent ones cannot hold the loop.
      --count;
    } while (bits == pending && count != 0);
    for (int axis = 0; axis < 4; ++axis) {
      const uint8_t bit = uint8_t(1 << axis);
      // The PIT counts down, and 16-bit arithmetic carries the difference across a wrap: start 100
      // and now 65000 give 636.
      if ((pending & bit) && !(bits & bit)) times[axis] = uint16_t(start - now);
    }
    if (count == 0) break;
    pending = bits;
    if (pending == 0) break;
  }
  EnableInterrupts();
  uint8_t found = 0;
  if (Answers(times[0], times[1])) found |= 1;
  if (Answers(times[2], times[3])) found |= 2;
  return found;
}

void ReadGamePort() {
  // The FFh filling makes a record that is never written read as no button held.
  for (PortTransition& record : Joystick.records) record = PortTransition{0, 0xFF, 0xFF};
  Joystick.recordCount = 0;
  PortOut(kGamePort, 0);
  uint8_t previous = uint8_t(PortIn(kGamePort) & Joystick.activeMask);
  uint16_t remaining = Joystick.loopLimit;
  while (remaining != 0) {
    const uint8_t value = uint8_t(PortIn(kGamePort) & Joystick.activeMask);
    if (value == previous) {
      --remaining;
      continue;
    }
    Joystick.records[Joystick.recordCount] = PortTransition{remaining, previous, value};
    const bool raised = (value & ~previous) != 0;
    previous = value;
    // A rising bit (a button let go) is not a one-shot falling: the next
    // change overwrites its record.
    if (raised) continue;
    if (++Joystick.recordCount == kTransitionRecords) return;
    --remaining;
  }
}

uint8_t AxisReading(uint8_t axisBit) {
  unsigned r = 0;
  if (Joystick.loopLimit != 0) {
    // Searches backwards, so the axis's latest change decides.
    for (int i = Joystick.recordCount - 1; i >= 0; --i) {
      const PortTransition& record = Joystick.records[i];
      if ((record.before ^ record.after) & axisBit) {
        // An early fall leaves much of the limit and gives a high reading: 600 of 1200 left gives
        // 128, the centre.
        r = unsigned(record.remaining) * 256u / Joystick.loopLimit;
        break;
      }
    }
  }
  // Without a usable change, a bit still set in the first record counts as the slow end, 1, and a
  // cleared one as the fast end, 255. The result is thus 1 to 255.
  if (r == 0 || r >= 255) r = (Joystick.records[0].after & axisBit) ? 1 : 255;
  return uint8_t(r);
}

int16_t AxisVelocity(uint8_t reading) {
  if (reading == 0) return 0;
  // The square makes small deflections fine and large ones fast: 192 gives 64 * 64 / 128 = 32
  // eighths, four pixels a tick. Up to 11 away from 128 the division yields 0, which keeps a
  // resting stick still.
  if (reading >= 128) return int16_t((reading - 128) * (reading - 128) / 128);
  return int16_t(-((128 - reading) * (128 - reading) / 128));
}

void UpdateJoystickPositions() {
  for (int stick = 0; stick < 2; ++stick) {
    const int xAxis = 2 * stick;
    const int yAxis = xAxis + 1;
    const uint8_t yReading = AxisReading(uint8_t(1 << yAxis));
    const uint8_t xReading = AxisReading(uint8_t(1 << xAxis));
    // Equal readings keep the velocities of the previous tick.
    if (xReading == 0 || xReading != yReading) {
      Joystick.velocity[xAxis] = AxisVelocity(xReading);
      Joystick.velocity[yAxis] = AxisVelocity(yReading);
    }
    // A high reading means a short axis time, towards the left or top, so the velocity is
    // subtracted.
    Joystick.position[xAxis] =
        ClampPosition(Joystick.position[xAxis] - Joystick.velocity[xAxis], Joystick.minX, Joystick.maxX);
    Joystick.position[yAxis] =
        ClampPosition(Joystick.position[yAxis] - Joystick.velocity[yAxis], Joystick.minY, Joystick.maxY);
  }
}

void JoystickEvents() {
  if (Joystick.activeMask == 0) return;
  // Joystick A alone moves the pointer when both are active.
  const bool stickA = (Joystick.activeMask & kJoystickAMask) != 0;
  const int xAxis = stickA ? 0 : 2;
  const int16_t x = PixelOf(Joystick.position[xAxis]);
  const int16_t y = PixelOf(Joystick.position[xAxis + 1]);
  // Button bits read 0 while held; an unwritten record reads FFh.
  const uint8_t port = Joystick.records[0].after;
  const uint8_t button1 = stickA ? 0x10 : 0x40;
  const uint8_t button2 = stickA ? 0x20 : 0x80;
  // Inverts the port's bits: with button 1 held on joystick A, bit 10h is 0 and the result is 1.
  const uint16_t buttons = uint16_t(((port & button1) ? 0 : 1) | ((port & button2) ? 0 : 2));
  const uint16_t before = Joystick.lastSentButtons;
  if (x != Joystick.lastSentX || y != Joystick.lastSentY)
    EnqueueFromDevice(kPointerEventKind, kPointerMoved, buttons, uint16_t(x), uint16_t(y));
  const struct {
    uint16_t button, pressed, released;
  } changes[] = {{1, kLeftPressed, kLeftReleased}, {2, kRightPressed, kRightReleased}};
  // Comparing with the last tick's buttons sends one event per press or release, after any
  // movement event.
  for (const auto& change : changes) {
    const bool now = buttons & change.button;
    const bool was = before & change.button;
    if (now && !was) EnqueueFromDevice(kPointerEventKind, change.pressed, buttons, uint16_t(x), uint16_t(y));
    if (!now && was) EnqueueFromDevice(kPointerEventKind, change.released, buttons, uint16_t(x), uint16_t(y));
  }
  Joystick.lastSentX = x;
  Joystick.lastSentY = y;
  Joystick.lastSentButtons = buttons;
}

void TickRoutine() {
  if (Joystick.loopLimit != 0 && Joystick.loopLimit <= kMaxLoopLimit && !Joystick.busy) {
    ReadGamePort();
    UpdateJoystickPositions();
    JoystickEvents();
  }
  // The previous routine would run here; the platform gives no way to enter
  // a far address, and the vector held the BIOS's routine, which only returns.
}

void InstallTickHook() {
  const FarPtr ours = RoutineAddress(&TickRoutine);
  const FarPtr current = DosGetVector(kTimerTickVector);
  // Saving our own address as the previous routine would make RemoveTickHook put the hook back in
  // place.
  if (current == ours) return;
  Joystick.previousTickRoutine = current;
  DosSetVector(kTimerTickVector, ours);
}

void RemoveTickHook() { DosSetVector(kTimerTickVector, Joystick.previousTickRoutine); }

uint8_t StartJoystick() {
  const uint8_t detected = DetectJoysticks();
  uint8_t allowed = 0;
  if (detected & 1) allowed |= kJoystickAMask;
  if (detected & 2) allowed |= kJoystickBMask;
  uint8_t found = 0;
  // Each calibration overwrites the active mask and loop limit, so their final values are set only
  // after both.
  const int timeB = CalibrationTime(kJoystickBMask);
  if (timeB) found |= kJoystickBMask;
  const int timeA = CalibrationTime(kJoystickAMask);
  if (timeA) found |= kJoystickAMask;
  const int centre = timeA ? timeA : timeB;
  // A stick must pass both detection and calibration to be used.
  Joystick.activeMask = uint8_t(found & allowed);
  // Twice the centre time puts a centred stick at 128. A centre time of 0 or above 2048 gives a
  // limit at which TickRoutine measures nothing.
  Joystick.loopLimit = uint16_t(2 * centre);
  ReadGamePort();
  for (int16_t& p : Joystick.position) p = 0;
  // Keeps a tick that arrives during the installation from measuring.
  Joystick.busy = 1;
  InstallTickHook();
  Joystick.busy = 0;
  return Joystick.activeMask;
}

void StopJoystick() { RemoveTickHook(); }

void SetJoystickPosition(int16_t x, int16_t y) {
  // The tick must not see one axis moved and the other not.
  DisableInterrupts();
  Joystick.position[0] = Joystick.position[2] = int16_t(8 * x);
  Joystick.position[1] = Joystick.position[3] = int16_t(8 * y);
  EnableInterrupts();
}

void SetJoystickLimits(int16_t minX, int16_t minY, int16_t maxX, int16_t maxY) {
  DisableInterrupts();
  Joystick.minX = minX;
  Joystick.minY = minY;
  Joystick.maxX = maxX;
  Joystick.maxY = maxY;
  EnableInterrupts();
}
