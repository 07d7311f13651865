// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh machine and program state, the pointer recorded by doubles.
#include "input/event_queue.h"
#include "input/input_devices.h"
#include "input/joystick.h"
#include "input/pointer.h"
#include "input/pointer_doubles.h"
#include "shell/program_state.h"
#include "support/test_platform.h"

class InputTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ResetInputState();
  }
  void Reconfigure(const machine::MachineConfig& config) {
    PlatformTest::Reconfigure(config);
    ResetInputState();
  }
  // The pointer at the top-left corner of its limits and on the screen, its
  // drawing and hit tests recorded instead of done.
  static void ResetInputState() {
    ResetProgramState();
    CurrentInput = InputResult{0, 0, 20, 4, 0, 0};
    PointerDisplay.visibility = 1;
    InstallPointerDoubles();
  }
  void SetShiftFlags(uint8_t flags) { machine->memory.Write(machine::kShiftFlagsAddress, flags); }
};
