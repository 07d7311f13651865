// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/pc_input.h"

#include <algorithm>

#include "platform/machine/machine.h"

namespace {

// Puts host events into the emulated PC: keys pass through the shift flag byte and PcKeyCodeFor
// into the keyboard buffer, the pointer and its buttons go to the mouse, sticks and pads to the
// game port. Modifier and lock states live in the machine's memory and are read again at each key,
// so SetHeldKeys has to come before KeyDown. PcInput itself keeps only the pointer's last place
// and the mouse buttons held.
constexpr PcKeyCode kInsCode{0x00, 0x52};

uint8_t ShiftFlags(const machine::Machine& m) { return m.memory.Read(machine::kShiftFlagsAddress); }
void SetShiftFlags(machine::Machine& m, uint8_t flags) { m.memory.Write(machine::kShiftFlagsAddress, flags); }

uint8_t LockFlagOf(PcKey key) {
  switch (key) {
    case PcKey::kCapsLock:
      return kCapsLockOn;
    case PcKey::kNumLock:
      return kNumLockOn;
    case PcKey::kScrollLock:
      return kScrollLockOn;
    default:
      return 0;
  }
}

}  // namespace

uint8_t PcModifiersOfShiftFlags(uint8_t flags) {
  uint8_t modifiers = 0;
  if (flags & (kRightShiftHeld | kLeftShiftHeld)) modifiers |= kPcShift;
  if (flags & kCtrlHeld) modifiers |= kPcCtrl;
  if (flags & kAltHeld) modifiers |= kPcAlt;
  return modifiers;
}

void PcInput::SetHeldKeys(machine::Machine& m, uint8_t heldFlags) {
  // Replaces bits 0-3 and keeps the states above them: flags 0x42 with Ctrl now held (0x04) become
  // 0x44.
  SetShiftFlags(m, uint8_t((ShiftFlags(m) & ~kHeldKeyFlags) | (heldFlags & kHeldKeyFlags)));
}

bool PcInput::KeyDown(machine::Machine& m, PcKey key, bool repeat) {
  const uint8_t flags = ShiftFlags(m);
  // Zero means that the key is no lock key and goes on to be stored as a code.
  if (const uint8_t lock = LockFlagOf(key)) {
    if (!repeat) SetShiftFlags(m, uint8_t(flags ^ lock));
    return false;
  }
  const auto code = PcKeyCodeFor(key, PcModifiersOfShiftFlags(flags), (flags & kCapsLockOn) != 0,
                                 (flags & kNumLockOn) != 0);
  if (!code) return false;
  // Ins turns the insert state round each time it is stored as Ins, held
  // down or not, as the BIOS does.
  if ((key == PcKey::kIns || key == PcKey::kPad0) && *code == kInsCode)
    SetShiftFlags(m, uint8_t(flags ^ kInsertOn));
  return PushCode(m, *code);
}

bool PcInput::PushCode(machine::Machine& m, PcKeyCode code) { return m.keyboard.Push(code.ascii, code.scan); }

void PcInput::SyncLocks(machine::Machine& m, uint8_t lockFlags) {
  SetShiftFlags(m, uint8_t((ShiftFlags(m) & ~kLockFlags) | (lockFlags & kLockFlags)));
}

void PcInput::PointerAt(machine::Machine& m, int x, int y) {
  // Clamped before it is kept, so that pointerX() and pointerY() agree with what the mouse is
  // told.
  pointerX_ = std::clamp(x, 0, machine::VideoHardware::kFrameWidth - 1);
  pointerY_ = std::clamp(y, 0, machine::VideoHardware::kFrameHeight - 1);
  hostMovedPointer_ = true;
  m.mouse.HostMoveTo(pointerX_, pointerY_);
}

void PcInput::MouseButtons(machine::Machine& m, uint16_t buttons, bool down) {
  // The mouse is given the whole mask, not the change: with left held (1), right going down gives
  // 3, and left going up then leaves 2.
  mouseButtons_ = uint16_t(down ? mouseButtons_ | buttons : mouseButtons_ & ~buttons);
  m.mouse.HostButtons(mouseButtons_);
}

void PcInput::JoystickAxis(machine::Machine& m, int stick, int axis, int position) {
  // The gamepad methods rely on this check: axis 2 of the second pad arrives here as axis 2 of
  // stick 1 and is dropped.
  if (stick < 0 || stick > 1 || axis < 0 || axis > 1) return;
  // Stick A has axes 0 and 1 of the port, stick B has 2 and 3.
  m.gamePort.SetAxis(stick * 2 + axis, machine::GamePort::OhmsForPosition(position));
}

void PcInput::JoystickButton(machine::Machine& m, int stick, int button, bool down) {
  if (stick < 0 || stick > 1 || button < 0 || button > 1) return;
  m.gamePort.SetButton(stick * 2 + button, down);
}

void PcInput::GamepadAxis(machine::Machine& m, size_t pad, int axis, int position) {
  if (pad == 0 && axis >= 2)
    JoystickAxis(m, 1, axis - 2, position);
  else if (pad <= 1)
    JoystickAxis(m, int(pad), axis, position);
}

void PcInput::GamepadButton(machine::Machine& m, size_t pad, int button, bool down) {
  if (pad == 0 && button >= 2)
    JoystickButton(m, 1, button - 2, down);
  else if (pad <= 1)
    JoystickButton(m, int(pad), button, down);
}

void PcInput::GamepadsConnected(machine::Machine& m, size_t count) {
  m.gamePort.SetPresent(count >= 1, count >= 2);
}
