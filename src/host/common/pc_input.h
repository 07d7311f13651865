// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every host does with the PC's keyboard, mouse and game port: the
// host translates its own events into PC keys, screen pixels and stick
// positions, and this puts them into the machine as the BIOS, the mouse
// driver and the game port would have them.
#include <cstddef>
#include <cstdint>

#include "host/common/pc_keys.h"

namespace machine {
class Machine;
}

// The bits of the BIOS shift flags at 0040:0017. Bits 0-3 say which
// modifier keys are held now; bits 4-7 are states that a key press turns
// round, kept in the byte itself (a program may set them too).
enum PcShiftFlag : uint8_t {
  kRightShiftHeld = 0x01,
  kLeftShiftHeld = 0x02,
  kCtrlHeld = 0x04,
  kAltHeld = 0x08,
  kScrollLockOn = 0x10,
  kNumLockOn = 0x20,
  kCapsLockOn = 0x40,
  kInsertOn = 0x80,
};
inline constexpr uint8_t kHeldKeyFlags = 0x0F;
inline constexpr uint8_t kLockFlags = kScrollLockOn | kNumLockOn | kCapsLockOn;

class PcInput {
 public:
  // Keyboard. A host reports the modifier keys held (bits 0-3) with every
  // key event, before the key itself.
  void SetHeldKeys(machine::Machine& m, uint8_t heldFlags);
  // A key went down. Caps Lock, Num Lock and Scroll Lock turn their state
  // round; Ins turns the insert state round when it acts as Ins (not as the
  // keypad's 0). Every other key is stored in the keyboard buffer as the
  // BIOS stores it for the modifiers held and the Caps Lock and Num Lock
  // states of the shift flags. `repeat` marks the host's key repeat: a lock
  // key held down turns its state only once. False when nothing was stored.
  bool KeyDown(machine::Machine& m, PcKey key, bool repeat = false);
  // A BIOS code stored as it stands (a character no key types, a code a
  // script gives). False when the buffer is full.
  bool PushCode(machine::Machine& m, PcKeyCode code);
  // The lock states as the host's own keyboard shows them (bits 4-6), for
  // a host that can see them: lock keys pressed while the host was not
  // looking are then not lost. The insert state stays.
  void SyncLocks(machine::Machine& m, uint8_t lockFlags);

  // Mouse: the pointer at pixel (x, y) of the 320 x 200 screen (clamped),
  // and button bits (1 left, 2 right, 4 middle) going down or up.
  void PointerAt(machine::Machine& m, int x, int y);
  void MouseButtons(machine::Machine& m, uint16_t buttons, bool down);
  // Where the host's own pointer was put last (not the program's moves of
  // it), and whether it has been put anywhere yet.
  int pointerX() const { return pointerX_; }
  int pointerY() const { return pointerY_; }
  bool hostMovedPointer() const { return hostMovedPointer_; }

  // Game port: joystick 0 (A) or 1 (B), axis 0 (x) or 1 (y), at a position
  // -32768..32767 with 0 the centre; buttons 0 and 1 of each stick.
  void JoystickAxis(machine::Machine& m, int stick, int axis, int position);
  void JoystickButton(machine::Machine& m, int stick, int button, bool down);
  // Host gamepads, in the order they were connected: the first drives
  // joystick A, the second joystick B. A first pad's second stick (axes 2
  // and 3) and its buttons 2 and 3 drive joystick B, so that one gamepad
  // can stand for both. Other pads, axes and buttons are ignored.
  void GamepadAxis(machine::Machine& m, size_t pad, int axis, int position);
  void GamepadButton(machine::Machine& m, size_t pad, int button, bool down);
  // With `count` gamepads connected, the joysticks the game port has.
  static void GamepadsConnected(machine::Machine& m, size_t count);

 private:
  uint16_t mouseButtons_ = 0;
  int pointerX_ = 0, pointerY_ = 0;
  bool hostMovedPointer_ = false;
};

// The modifiers of PcKeyCodeFor for the held-key bits of the shift flags.
uint8_t PcModifiersOfShiftFlags(uint8_t flags);
