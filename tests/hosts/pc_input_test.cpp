// SPDX-License-Identifier: GPL-3.0-or-later
// The PC keyboard as every host gives it to the program: one table of key
// presses with the codes the BIOS stores and the shift flags at 0040:0017
// after each, run through each host's own front end (the script host's
// script, the window host's SDL events) into the shared input layer.
#include "host/common/pc_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/script/script_host.h"
#include "host/window/sdl_host.h"
#include "hosts/host_test_dirs.h"
#include "platform/machine/bios_ticks.h"
#include "platform/machine/machine.h"

namespace {

constexpr uint16_t kNothing = 0;

// One key press with the modifiers held (kPcShift is the left Shift).
struct Step {
  PcKey key;
  uint8_t modifiers;
  // The BIOS entry it stores (AX), or kNothing; the shift flags after it.
  uint16_t ax;
  uint8_t flags;
};

struct Case {
  const char* what;
  // The shift flags as the program left them before the first key.
  uint8_t programFlags;
  std::vector<Step> steps;
};

// Bits 0-3 are the modifier keys held with each key; bits 4-7 are states
// the lock keys and Ins turn round and that otherwise stay as they are.
const std::vector<Case> kCases = {
    {"held modifiers set bits 0-3 and leave with the next key",
     0x00,
     {{PcKey::kA, kPcShift, 0x1E41, 0x02},
      {PcKey::kA, kPcCtrl, 0x1E01, 0x04},
      {PcKey::kF1, kPcAlt, 0x6800, 0x08},
      {PcKey::kB, 0, 0x3062, 0x00}}},
    {"Caps Lock turns round and changes letters only",
     0x00,
     {{PcKey::kCapsLock, 0, kNothing, 0x40},
      {PcKey::kA, 0, 0x1E41, 0x40},
      {PcKey::kA, kPcShift, 0x1E61, 0x42},
      {PcKey::kF1, 0, 0x3B00, 0x40},
      {PcKey::kCapsLock, 0, kNothing, 0x00},
      {PcKey::kA, 0, 0x1E61, 0x00}}},
    {"Num Lock turns the keypad into digits, Shift turns it back",
     0x00,
     {{PcKey::kPad8, 0, 0x4800, 0x00},
      {PcKey::kNumLock, 0, kNothing, 0x20},
      {PcKey::kPad8, 0, 0x4838, 0x20},
      {PcKey::kPad8, kPcShift, 0x4800, 0x22}}},
    {"Scroll Lock only turns its bit",
     0x00,
     {{PcKey::kScrollLock, 0, kNothing, 0x10},
      {PcKey::kA, 0, 0x1E61, 0x10},
      {PcKey::kScrollLock, 0, kNothing, 0x00}}},
    {"Ins turns the insert state each time it is stored as Ins",
     0x00,
     {{PcKey::kIns, 0, 0x5200, 0x80},
      {PcKey::kPad0, 0, 0x5200, 0x00},
      {PcKey::kIns, kPcCtrl, 0x9200, 0x04},
      {PcKey::kNumLock, 0, kNothing, 0x20},
      {PcKey::kPad0, 0, 0x5230, 0x20},
      {PcKey::kIns, 0, 0x5200, 0xA0}}},
    {"states the program set stay and apply",
     0xF0,
     {{PcKey::kA, 0, 0x1E41, 0xF0}, {PcKey::kPad8, 0, 0x4838, 0xF0}, {PcKey::kA, kPcShift, 0x1E61, 0xF2}}},
};

struct Seen {
  uint16_t ax;
  uint8_t flags;
  bool operator==(const Seen&) const = default;
};

std::string Describe(const std::vector<Seen>& seen) {
  std::string text;
  char item[24];
  for (const Seen& s : seen) {
    std::snprintf(item, sizeof item, " %04X/%02X", unsigned(s.ax), unsigned(s.flags));
    text += item;
  }
  return text;
}

// What the machine shows after a step: the entry it stored, if any, and the
// shift flags.
Seen Look(machine::Machine& m) {
  const uint16_t ax = m.keyboard.Empty() ? kNothing : m.keyboard.Pop();
  EXPECT_TRUE(m.keyboard.Empty()) << "more than one entry for one key";
  return {ax, m.memory.Read(machine::kShiftFlagsAddress)};
}

// A host's own front end for the steps of a case.
class Driver {
 public:
  virtual ~Driver() = default;
  // Empty with a reason when the host cannot run here.
  virtual std::optional<std::string> Start(const Case& c) = 0;
  virtual Seen Press(const Step& step) = 0;
  machine::Machine m;
};

// The script host: each step a "key" line a tick apart.
class ScriptDriver : public Driver {
 public:
  std::optional<std::string> Start(const Case& c) override {
    std::string script;
    for (const Step& s : c.steps) script += "wait 1\nkey " + NameOf(s) + "\n";
    ScriptHostOptions options;
    options.outDirectory = out_.path.string();
    std::string error;
    host_ = ScriptHost::Create(script, options, &error);
    if (!host_) return error;
    m.memory.Write(machine::kShiftFlagsAddress, c.programFlags);
    return std::nullopt;
  }
  Seen Press(const Step&) override {
    // A tick later the next line is due.
    host_->WaitUntil(m, host_->NowMicros() + machine::MicrosOfTicks(1));
    return Look(m);
  }

 private:
  static std::string NameOf(const Step& s) {
    std::string prefix;
    if (s.modifiers & kPcShift) prefix += "Shift+";
    if (s.modifiers & kPcCtrl) prefix += "Ctrl+";
    if (s.modifiers & kPcAlt) prefix += "Alt+";
    switch (s.key) {
      case PcKey::kA:
        return prefix + "a";
      case PcKey::kB:
        return prefix + "b";
      case PcKey::kF1:
        return prefix + "F1";
      case PcKey::kPad8:
        return prefix + "kp8";
      case PcKey::kPad0:
        return prefix + "kp0";
      case PcKey::kIns:
        return prefix + "Ins";
      case PcKey::kCapsLock:
        return prefix + "CapsLock";
      case PcKey::kNumLock:
        return prefix + "NumLock";
      case PcKey::kScrollLock:
        return prefix + "ScrollLock";
      default:
        ADD_FAILURE() << "no script name for key " << int(s.key);
        return "?";
    }
  }
  TempDirectory out_{"pc-input-script"};
  std::unique_ptr<ScriptHost> host_;
};

// The window host on SDL's dummy video driver: each step a key event as
// SDL delivers it.
class SdlDriver : public Driver {
 public:
  std::optional<std::string> Start(const Case& c) override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlHostOptions options;
    options.bookDirectory = out_.path.string();
    options.printerOutputs.fill("none");
    std::string error;
    host_ = SdlHost::Create(options, &error);
    if (!host_) return "no SDL dummy display: " + error;
    // The events of the window's opening come first; then the program sets
    // its flags.
    host_->WaitUntil(m, host_->NowMicros() + 20'000);
    m.memory.Write(machine::kShiftFlagsAddress, c.programFlags);
    return std::nullopt;
  }
  Seen Press(const Step& s) override {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = ScancodeOf(s.key);
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    uint16_t mod = 0;
    if (s.modifiers & kPcShift) mod |= KMOD_LSHIFT;
    if (s.modifiers & kPcCtrl) mod |= KMOD_LCTRL;
    if (s.modifiers & kPcAlt) mod |= KMOD_LALT;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    // Returns as soon as the event is handled.
    host_->WaitUntil(m, host_->NowMicros() + 1'000'000);
    return Look(m);
  }
  ~SdlDriver() override {
    if (host_) host_->Shutdown();
  }

 private:
  static SDL_Scancode ScancodeOf(PcKey key) {
    switch (key) {
      case PcKey::kA:
        return SDL_SCANCODE_A;
      case PcKey::kB:
        return SDL_SCANCODE_B;
      case PcKey::kF1:
        return SDL_SCANCODE_F1;
      case PcKey::kPad8:
        return SDL_SCANCODE_KP_8;
      case PcKey::kPad0:
        return SDL_SCANCODE_KP_0;
      case PcKey::kIns:
        return SDL_SCANCODE_INSERT;
      case PcKey::kCapsLock:
        return SDL_SCANCODE_CAPSLOCK;
      case PcKey::kNumLock:
        return SDL_SCANCODE_NUMLOCKCLEAR;
      case PcKey::kScrollLock:
        return SDL_SCANCODE_SCROLLLOCK;
      default:
        ADD_FAILURE() << "no SDL scan code for key " << int(key);
        return SDL_SCANCODE_UNKNOWN;
    }
  }
  TempDirectory out_{"pc-input-sdl"};
  std::unique_ptr<SdlHost> host_;
};

using DriverFactory = std::unique_ptr<Driver> (*)();
struct HostCase {
  const char* name;
  DriverFactory make;
};
const HostCase kHosts[] = {
    {"Script", [] { return std::unique_ptr<Driver>(new ScriptDriver); }},
    {"Sdl", [] { return std::unique_ptr<Driver>(new SdlDriver); }},
};

class PcInputForEveryHost : public testing::TestWithParam<HostCase> {};

}  // namespace

TEST_P(PcInputForEveryHost, KeysGiveTheBiosEntriesAndShiftFlags) {
  for (const Case& c : kCases) {
    std::unique_ptr<Driver> driver = GetParam().make();
    if (auto why = driver->Start(c)) GTEST_SKIP() << *why;
    std::vector<Seen> seen, expected;
    for (const Step& s : c.steps) {
      seen.push_back(driver->Press(s));
      expected.push_back({s.ax, s.flags});
    }
    EXPECT_EQ(seen, expected) << c.what << "\n  seen:    " << Describe(seen)
                              << "\n  expected:" << Describe(expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Hosts, PcInputForEveryHost, testing::ValuesIn(kHosts),
                         [](const testing::TestParamInfo<HostCase>& info) { return info.param.name; });

TEST(PcInput, MouseAndGamepadsReachTheMachine) {
  machine::MachineConfig config;
  config.joystickA = config.joystickB = true;
  machine::Machine m(config);
  PcInput input;
  input.PointerAt(m, 400, -3);  // clamped to the screen
  EXPECT_EQ(m.mouse.x(), 319 * 2);
  EXPECT_EQ(m.mouse.y(), 0);
  input.MouseButtons(m, 1, true);
  input.MouseButtons(m, 2, true);
  input.MouseButtons(m, 1, false);
  EXPECT_EQ(m.mouse.buttons(), 2);

  // A first pad's second stick and buttons 2 and 3 are joystick B's; a
  // third pad is not on the game port.
  const uint32_t centre = machine::GamePort::OhmsForPosition(0);
  const uint32_t full = machine::GamePort::OhmsForPosition(32767);
  input.GamepadAxis(m, 0, 3, 32767);
  input.GamepadAxis(m, 2, 0, 32767);
  input.GamepadAxis(m, 1, 2, 32767);
  EXPECT_EQ(m.gamePort.Axis(0), centre);
  EXPECT_EQ(m.gamePort.Axis(3), full);
  input.GamepadAxis(m, 1, 0, 32767);
  EXPECT_EQ(m.gamePort.Axis(2), full);
  input.GamepadButton(m, 0, 3, true);
  input.GamepadButton(m, 2, 0, true);
  // Buttons read 0 while held: B2 is bit 7 of port 201h.
  EXPECT_EQ(m.gamePort.Read(0) & 0xF0, 0x70);
  // With one pad, joystick B is unplugged: its buttons read released.
  PcInput::GamepadsConnected(m, 1);
  EXPECT_EQ(m.gamePort.Read(0) & 0xF0, 0xF0);
}
