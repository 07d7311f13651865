#pragma once
// A fresh machine with the input globals back in their start state.
#include "input/event_queue.h"
#include "input/input_devices.h"
#include "input/joystick.h"
#include "input/pointer.h"
#include "input/pointer_doubles.h"
#include "support/test_platform.h"

class InputTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ResetInputState();
  }
  void TearDown() override {
    UseRealPointerSprite();
    pointerHitTests = {};
    PlatformTest::TearDown();
  }
  void Reconfigure(const machine::MachineConfig& config) {
    PlatformTest::Reconfigure(config);
    ResetInputState();
  }
  static void ResetInputState() {
    EventQueue = EventQueueState{};
    CurrentInput = InputResult{0, 0, 20, 4, 0, 0};
    PointerDisplay = PointerDisplayState{-1, -1, kShapeNone, 1};
    Joystick = JoystickState{};
    mouseStatus = 0;
    mouseSetUp = joystickSetUp = 0;
    buttonTracking = 0;
    InstallPointerDoubles();
  }
  void SetShiftFlags(uint8_t flags) { machine->memory.Write(machine::kShiftFlagsAddress, flags); }
};
