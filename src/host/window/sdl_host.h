// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window host: the 320 x 200 screen at 4:3 in a resizable SDL window,
// keyboard, mouse and gamepad into the machine, tones through SDL audio,
// real time.
#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "host/common/host_base.h"
#include "host/common/host_clock.h"
#include "host/common/picture_drop.h"
#include "host/printing/host_printers.h"
#include "host/window/printout_viewer.h"
#include "host/window/sdl_presenter.h"

struct SdlHostOptions {
  std::string bookDirectory;  // screenshots go into its "screenshots"
  std::array<std::string, kHostPrinterPorts> printerOutputs;
  std::string paper = "letter";  // the virtual printer's paper
  // Joystick presence follows the connected gamepads (first A, then B).
  bool joystickAuto = true;
  // With an explicit choice, the joysticks the machine has.
  bool joystickA = false, joystickB = false;
  // The picture at whole multiples of 320 x 240 only (--scale integer).
  bool wholeMultiples = false;
  // The largest size of a screenshot (F12).
  int screenshotWidth = 1280, screenshotHeight = 960;
  // Each printout the virtual printer saves opens in the desktop's viewer.
  bool openPrintouts = false;
};

class SdlHost : public HostBase {
 public:
  // Opens the window (and, where there are, audio and gamepads). Null with
  // `error` when there is no display.
  static std::unique_ptr<SdlHost> Create(const SdlHostOptions& options, std::string* error);
  // False with `error` when there is no display to open a window on: none
  // named (DISPLAY, WAYLAND_DISPLAY), or one that cannot be reached, where
  // SDL would fall back to a window nobody sees. A video driver the user
  // chose (SDL_VIDEODRIVER) is taken as it is.
  static bool DisplayAvailable(std::string* error);
  ~SdlHost() override;

  uint64_t NowMicros() override;
  void Pump(machine::Machine& machine) override;
  void WaitUntil(machine::Machine& machine, uint64_t deadlineMicros) override;
  void WaitForInput(machine::Machine& machine, uint64_t nextTickMicros) override;
  bool QuitRequested() override { return closeRequests_ > 0; }
  // A hang-up of the terminal counts as one close request.
  void TakeHangup();
  void Shutdown() override;

  // Image files dropped on the window, made into pictures for the book.
  PictureDrop& Drop() { return drop_; }
  // The program starts again (on the book a drop changed): its end is no
  // longer asked for, and the window tells what was added.
  void ProgramRestarted(const std::string& note);

  // Which joysticks a gamepad drives at start (for the machine's set-up).
  bool GamepadConnected() const { return !pads_.empty(); }

 protected:
  ToneFormat SoundFormat() override;
  void PlayTones(const ToneSegment* segments, size_t count, const std::vector<int16_t>& samples,
                 uint64_t totalMicros) override;
  void ShowConsoleRow(int row, const std::string& text) override;
  void ShowNote(const std::string& message, bool failed) override;
  void AccessConfigured() override;

 private:
  // A close the grown-up gate let through counts as the user's.
  void TakeApprovedClose();
  SdlHost() = default;
  void HandleEvent(machine::Machine& machine, const SDL_Event& event);
  void HandleKey(machine::Machine& machine, const SDL_KeyboardEvent& key);
  void PointerAt(machine::Machine& machine, int windowX, int windowY);
  void Present(machine::Machine& machine, bool force);
  void UpdateLayout();
  void OpenAudio();
  bool OpenAudioDevice();
  void CloseIdleAudio();
  // SDL_WaitEventTimeout, without its busy polling while a joystick is open.
  bool WaitEvent(SDL_Event* event, int timeoutMillis);
  void OpenPad(int deviceIndex);
  void ClosePad(SDL_JoystickID id);
  void UpdateJoystickPresence(machine::Machine& machine);
  // At the first look at the input the lock states are taken from SDL's.
  void FirstLookAtInput(machine::Machine& machine);
  void Screenshot(machine::Machine& machine);
  void ToggleFullscreen();
  // Full screen without a window manager: the window itself covers the
  // display, and goes back to `windowed_` after.
  bool coveringDisplay_ = false;
  SDL_Rect windowed_{0, 0, 0, 0};
  // A note (a screenshot saved) in the window title and at the bottom of
  // the window for a few seconds.
  static constexpr uint64_t kTitleNoteMicros = 5'000'000;
  void SetTitleNote(const std::string& note, uint64_t showMicros = kTitleNoteMicros);
  void CheckForcedEnd();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SdlPresenter presenter_;
  SDL_AudioDeviceID audio_ = 0;
  int audioRate_ = 48000;
  // A device could be opened at start; it stays open only around sounds.
  bool soundAvailable_ = false;
  uint64_t lastSoundEndMicros_ = 0;
  SDL_Rect picture_{0, 0, 320, 240};
  std::vector<uint8_t> frame_;
  uint64_t presentedChange_ = ~0ull;
  uint64_t presentedAccess_ = ~0ull;
  uint64_t lastPresentMicros_ = 0;
  bool needsPresent_ = true;
  uint64_t lastPollMicros_ = 0;
  ElapsedClock clock_;
  bool cursorShown_ = true;
  bool inputSeen_ = false;
  // Open gamepads, in the order they drive joystick A and B.
  struct Pad {
    SDL_JoystickID id;
    SDL_GameController* controller;
    SDL_Joystick* joystick;
  };
  std::vector<Pad> pads_;
  bool padsChanged_ = true;
  SdlHostOptions options_;
  // The files of a drop in progress (SDL_DROPBEGIN to SDL_DROPCOMPLETE).
  void TakeDroppedFiles();
  PictureDrop drop_;
  std::vector<std::string> dropped_;
  bool dropping_ = false;
  int closeRequests_ = 0;
  uint64_t firstCloseMicros_ = 0;
  bool shutDown_ = false;
  PrintoutViewer viewer_;
  // What the viewer made of the last printout, for its note.
  std::string viewerNote_;
  void ShowPrintout(const std::string& pdfPath);
  void ReapViewers();
  int jobSequence_ = 0;
  std::string titleNote_;
  // When the note leaves the title again (0: it stays).
  uint64_t titleNoteUntilMicros_ = 0;
  void ExpireTitleNote();
};
