// SPDX-License-Identifier: GPL-3.0-or-later
#include "input_fixture.h"
#include "platform/interrupts.h"

namespace {

// Checks which input device the start-up picks and what it leaves behind. SetupInputDevice weighs
// the user's choice against the mouse the machine offers and sets up the mouse, the joystick or
// neither; ShutdownInputDevices undoes it. The results are read from global status flags, the
// installed mouse handler and the simulated driver.
class InputDevicesTest : public InputTest {};

TEST_F(InputDevicesTest, ChoiceAndMouseDecideTheDevice) {
  using machine::MousePresence;
  // An unusable mouse, whether absent, refusing or reporting 5 buttons, falls through to the
  // joystick even when the mouse was chosen. The keyboard choice tries neither device.
  struct Case {
    MousePresence mouse;
    uint16_t buttons;
    int16_t choice;
    bool mouseUsed, joystickTried;
  } cases[] = {
      {MousePresence::kPresent, 2, kInputAutomatic, true, false},
      {MousePresence::kPresent, 2, kInputMouse, true, false},
      {MousePresence::kPresent, 2, kInputJoystick, false, true},
      {MousePresence::kPresent, 2, kInputKeyboard, false, false},
      {MousePresence::kAbsent, 2, kInputAutomatic, false, true},
      {MousePresence::kAbsent, 2, kInputMouse, false, true},
      {MousePresence::kRefusing, 2, kInputAutomatic, false, true},
      {MousePresence::kPresent, 5, kInputMouse, false, true},
      {MousePresence::kAbsent, 2, kInputKeyboard, false, false},
  };
  for (const Case& c : cases) {
    machine::MachineConfig config;
    config.mouse = c.mouse;
    config.mouseButtons = c.buttons;
    Reconfigure(config);
    SetupInputDevice(c.choice);
    EXPECT_EQ(mouseStatus == -1, c.mouseUsed) << int(c.mouse) << " choice " << c.choice;
    EXPECT_EQ(mouseSetUp == 1, c.mouseUsed);
    EXPECT_EQ(joystickSetUp == 1, c.joystickTried) << int(c.mouse) << " choice " << c.choice;
    EXPECT_EQ(InstalledMouseHandler() != nullptr, c.mouseUsed);
    // Undone in each round, so that no handler or flag of this case counts for the next one.
    ShutdownInputDevices();
  }
}

TEST_F(InputDevicesTest, MouseSetUpPlacesThePointerAndRangesAndEmptiesTheQueue) {
  Enqueue(kKeyEventKind, 'x', 0, 0, 0);
  CurrentInput.pointerX = 200;
  SetupInputDevice(kInputMouse);
  EXPECT_TRUE(EventQueueEmpty());
  EXPECT_EQ(CurrentInput.pointerX, 20);
  EXPECT_EQ(CurrentInput.pointerY, 4);
  // The driver works in 640 columns, so the pointer's x of 20 is 40 there.
  EXPECT_EQ(machine->mouse.x(), 40);
  // Seven bits: movement, and press and release for each of three buttons.
  EXPECT_EQ(machine->mouse.mask(), 0x7F);
  machine->mouse.HostMoveTo(319, 199);
  DrainEvents();
  EXPECT_EQ(CurrentInput.pointerX, 299) << "the driver's range keeps it on the drawing screen";
  EXPECT_EQ(CurrentInput.pointerY, 195);
  ShutdownInputDevices();
  EXPECT_EQ(InstalledMouseHandler(), nullptr) << "the reset removes the callback";
}

TEST_F(InputDevicesTest, DriverVectorPointingAtAnIretIsNoDriver) {
  // Presence is judged by where vector 0x33 points. An IRET would return with the registers
  // unchanged, and a null vector would run the interrupt table as code.
  EXPECT_TRUE(MouseDriverPresent());
  DosSetVector(0x33, DosGetVector(0x08));  // the BIOS's bare IRET
  EXPECT_FALSE(MouseDriverPresent());
  DosSetVector(0x33, FarPtr{0, 0});
  EXPECT_FALSE(MouseDriverPresent());
}

}  // namespace
