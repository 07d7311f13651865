#pragma once
#include <cstdint>

namespace machine {

// The emulated PC's display adapter and model, which adapter detection sees
// through the video BIOS answers and the ROM model bytes.
enum class AdapterKind : uint8_t { kCga, kTandy1000, kPcJr, kEga, kEgaMono, kVga };

enum class MousePresence : uint8_t {
  kPresent,   // driver installed, reset reports 0xFFFF and the button count
  kAbsent,    // interrupt vector 33h is 0000:0000
  kRefusing,  // driver installed but reset reports 0xFFFF buttons
};

struct MachineConfig {
  AdapterKind adapter = AdapterKind::kVga;
  MousePresence mouse = MousePresence::kPresent;
  uint16_t mouseButtons = 2;
  // Which joysticks are plugged into the game port.
  bool joystickA = false;
  bool joystickB = false;
  // The BIOS tick count when the machine starts (ticks since midnight), so
  // that tests can start just before the low word wraps.
  uint32_t initialTicks = 0;
  // The code page of the video BIOS's font (437, 850, 852 or 866), which
  // text mode and BIOS teletype output draw with.
  uint16_t codePage = 437;
};

}  // namespace machine
