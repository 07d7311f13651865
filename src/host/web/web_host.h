// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The browser host: the program compiled to WebAssembly in a web page. The
// page (web/site) owns the canvas, the input events, WebAudio and the
// book's storage; this host takes its events from the page's queue, shows
// frames on its canvas and yields to the browser whenever the program
// waits, so that the page stays live and an idle program costs nothing.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/common/host_base.h"
#include "host/printing/host_printers.h"

struct WebHostOptions {
  // The virtual printer's paper: "letter" or "a4".
  std::string paper = "letter";
  // Joystick presence follows the connected gamepads (first A, then B).
  bool joystickAuto = true;
  // The book the program colours: switch scanning reads its pictures.
  std::string bookDirectory;
};

class WebHost : public HostBase {
 public:
  static std::unique_ptr<WebHost> Create(const WebHostOptions& options, std::string* error);

  uint64_t NowMicros() override;
  void Pump(machine::Machine& machine) override;
  void WaitUntil(machine::Machine& machine, uint64_t deadlineMicros) override;
  void WaitForInput(machine::Machine& machine, uint64_t nextTickMicros) override;
  bool QuitRequested() override { return quitRequested_; }
  bool KeepRequested() override { return std::exchange(keepRequested_, false); }
  void KeysWanted(bool wanted) override;
  void Shutdown() override;
  // Hands the page the picture area as the screen shows it, at true
  // proportions and the saved pictures' size, with the picture's title.
  void SavePicture(machine::Machine& machine);

 protected:
  ToneFormat SoundFormat() override;
  void PlayTones(const ToneSegment* segments, size_t count, const std::vector<int16_t>& samples,
                 uint64_t totalMicros) override;
  void ShowConsoleRow(int row, const std::string& text) override;
  void ShowNote(const std::string& message, bool failed) override;
  // Tells the page what it offers: scanning's button, the kiosk's controls.
  void AccessConfigured() override;

 private:
  WebHost() = default;
  // Takes every event the page queued since the last call.
  void TakeEvents(machine::Machine& machine);
  void Present(machine::Machine& machine, bool force);
  // A button goes down at the pointer: a tap beside a target moves onto it.
  void PressStarts(machine::Machine& machine, bool tap);
  // The program has taken a Return: a press where its pointer stands.
  void EnterPressed(machine::Machine& machine);
  // Waits until the deadline or the page's next event; with `untilInput`
  // the deadline is only the next frame's, if one is pending.
  void Wait(machine::Machine& machine, uint64_t deadlineMicros, bool untilInput);
  // Gives the browser its turn when the program has computed for long
  // without waiting (a large fill), so the page never freezes.
  void YieldIfBusy();
  // A key of the page, through the teacher's locks and the switches first.
  void TakeKey(machine::Machine& m, bool down, uint16_t modifiers, bool repeat, const std::string_view both);
  void TakeButtons(machine::Machine& m, uint16_t buttons, bool tap);
  // A switch of the page (a touch anywhere while scanning): while the
  // grown-up gate is open, the choosing one holds it instead, since a
  // tablet has no keyboard for its sum.
  void TakeSwitch(machine::Machine& m, int which, bool down);
  // The page's scanning button: off, or the mode the settings chose.
  void SetScanning(int mode);
  // The access layer's due work, and the page told when the gate opens or
  // closes (a touch then holds instead of tapping).
  void UpdateAccess(machine::Machine& m);

  WebHostOptions options_;
  std::vector<uint8_t> rgb_;
  std::vector<uint8_t> rgba_;
  uint64_t presentedChange_ = ~0ull;
  uint64_t presentedAccess_ = ~0ull;
  bool gateShown_ = false;
  // The scanning the settings chose, for the page's button to turn on.
  AccessOptions::SwitchMode settingsSwitchMode_ = AccessOptions::SwitchMode::kOff;
  bool sawSettings_ = false;
  uint64_t lastPresentMicros_ = 0;
  uint64_t lastYieldMicros_ = 0;
  int soundRate_ = 0;  // of the sound being played
  uint16_t mouseButtons_ = 0;
  int pointerX_ = 0, pointerY_ = 0;  // the last screen pixel the page moved the pointer to
  bool quitRequested_ = false;
  bool keepRequested_ = false;
  // A key, a mouse or a gamepad button came since the program last waited.
  bool changeMayFollow_ = false;
  bool enterPressed_ = false;  // Return came since the program last waited
  bool shutDown_ = false;
};
