// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>

#include "graphics/drawing_screen_geometry.h"
#include "host/common/press_targets.h"
#include "host/files/sized_picture.h"
#include "host/web/browser_keys.h"
#include "platform/machine/machine.h"

namespace {

constexpr int kFrameWidth = machine::VideoHardware::kFrameWidth;
constexpr int kFrameHeight = machine::VideoHardware::kFrameHeight;
constexpr uint64_t kFrameMicros = 16667;  // at most about 60 frames a second
// The longest the program computes before the browser gets a turn.
constexpr uint64_t kBusyMicros = 50'000;
constexpr int16_t kToneAmplitude = 5000;

// What the page queues for the program (web/site/tintamo-page.js sends the
// same numbers).
enum PageEvent : int {
  kNoEvent = 0,
  kKeyDown = 1,      // a: modifiers, b: a repeat, text: code TAB key
  kKeyUp = 2,        // a: modifiers
  kPointerMove = 3,  // a, b: screen pixel
  kButtons = 4,      // a: button bits (1 left, 2 right, 4 middle), b: 1 for a finger's tap
  kPadAxis = 5,      // a: pad, b: axis, c: value -32768..32767
  kPadButton = 6,    // a: pad, b: button (0 A/X, 1 B/Y), c: held
  kPads = 7,         // a: gamepads connected
  kQuit = 8,
  kKeep = 9,       // the page may be closed soon: keep the colouring now
  kSwitch = 10,    // a: 0 choose, 1 step; b: down
  kScanning = 11,  // a: 0 off, 1 scanning as the settings have it
};

}  // namespace

// The page's side: Module.page, made by tintamo-page.js before the program
// loads.
EM_JS(int, tintamo_take_event, (int* fields, char* text, int textSize), {
  const e = Module.page.takeEvent();
  if (!e) return 0;
  HEAP32[fields >> 2] = e.a | 0;
  HEAP32[(fields >> 2) + 1] = e.b | 0;
  HEAP32[(fields >> 2) + 2] = e.c | 0;
  stringToUTF8(e.text || "", text, textSize);
  return e.type;
});
// Resolves after `millis` (never when negative) or at the next event the
// page queues, whichever comes first; the program's whole stack is put
// aside meanwhile.
EM_ASYNC_JS(int, tintamo_wait, (double millis), { return await Module.page.wait(millis); });
// A pause that events do not cut short (a sound playing).
EM_ASYNC_JS(void, tintamo_sleep, (double millis), { await Module.page.sleep(millis); });
EM_JS(void, tintamo_present, (const uint8_t* rgba, int width, int height),
      { Module.page.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });
EM_JS(void, tintamo_console_row, (int row, const char* text),
      { Module.page.consoleRow(row, UTF8ToString(text)); });
EM_JS(void, tintamo_note, (const char* text, int failed),
      { Module.page.note(UTF8ToString(text), failed != 0); });
EM_JS(void, tintamo_keys_wanted, (int wanted), { Module.page.keysWanted(wanted != 0); });
EM_JS(void, tintamo_access_state, (int switchMode, int gateOpen, int kiosk, int settingsLocked),
      { Module.page.accessState(switchMode, gateOpen != 0, kiosk != 0, settingsLocked != 0); });
EM_JS(void, tintamo_colour_pressed, (int cell), { Module.page.colourPressed(cell); });
EM_JS(int, tintamo_audio_rate, (), { return Module.page.audioRate(); });
EM_JS(void, tintamo_play, (const int16_t* samples, int count, int rate),
      { Module.page.playSamples(HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate); });

EM_JS(void, tintamo_picture_ready, (const uint8_t* rgb, int width, int height, const char* title), {
  Module.page.pictureReady(HEAPU8.subarray(rgb, rgb + width * height * 3), width, height,
                           UTF8ToString(title));
});

std::unique_ptr<WebHost> WebHost::Create(const WebHostOptions& options, std::string* error) {
  std::unique_ptr<WebHost> host(new WebHost());
  host->options_ = options;
  host->rgb_.resize(size_t(kFrameWidth) * kFrameHeight * 3);
  host->rgba_.assign(size_t(kFrameWidth) * kFrameHeight * 4, 255);
  // Every port prints on the virtual printer into the page's print view.
  std::array<std::string, kHostPrinterPorts> outputs;
  outputs.fill("page");
  PrinterSinkContext context;
  context.paper = options.paper;
  if (!host->OpenPrinters(outputs, context, error)) return nullptr;
  return host;
}

uint64_t WebHost::NowMicros() { return uint64_t(emscripten_get_now() * 1000.0); }

void WebHost::Present(machine::Machine& m, bool force) {
  // The overlays' changes (a ring closing, the gate's box) count as the
  // screen's: an open gate that waits draws nothing anew.
  if (!force && m.video.ChangeCount() == presentedChange_ && access_.version() == presentedAccess_) return;
  const uint64_t now = NowMicros();
  if (!force && lastPresentMicros_ != 0 && now - lastPresentMicros_ < kFrameMicros) return;
  presentedChange_ = m.video.ChangeCount();
  presentedAccess_ = access_.version();
  lastPresentMicros_ = now;
  m.video.RenderFrame(rgb_.data());
  access_.Decorate(m, rgb_.data(), now);
  for (size_t i = 0, n = size_t(kFrameWidth) * kFrameHeight; i < n; ++i) {
    rgba_[i * 4] = rgb_[i * 3];
    rgba_[i * 4 + 1] = rgb_[i * 3 + 1];
    rgba_[i * 4 + 2] = rgb_[i * 3 + 2];
  }
  tintamo_present(rgba_.data(), kFrameWidth, kFrameHeight);
}

void WebHost::TakeEvents(machine::Machine& m) {
  int f[3];
  char text[96];
  for (;;) {
    const int type = tintamo_take_event(f, text, sizeof text);
    if (type == kNoEvent) break;
    switch (type) {
      case kKeyDown:
      case kKeyUp:
        TakeKey(m, type == kKeyDown, uint16_t(f[0]), f[1] != 0, text);
        break;
      case kPointerMove:
        // Scanning moves the pointer itself.
        if (!access_.switchesOn()) {
          pointerX_ = f[0];
          pointerY_ = f[1];
          input_.PointerAt(m, f[0], f[1]);
        }
        break;
      case kButtons:
        TakeButtons(m, uint16_t(f[0] & 7), f[1] != 0);
        break;
      case kSwitch:
        TakeSwitch(m, f[0] == 0 ? 0 : 1, f[1] != 0);
        break;
      case kScanning:
        SetScanning(f[0]);
        break;
      case kPadAxis:
        input_.GamepadAxis(m, size_t(f[0]), f[1], std::clamp(f[2], -32768, 32767));
        break;
      case kPadButton:
        input_.GamepadButton(m, size_t(f[0]), f[1], f[2] != 0);
        changeMayFollow_ = true;
        break;
      case kPads:
        if (options_.joystickAuto) PcInput::GamepadsConnected(m, size_t(std::max(0, f[0])));
        break;
      case kQuit:
        quitRequested_ = true;
        break;
      case kKeep:
        keepRequested_ = true;
        break;
      default:
        break;
    }
  }
}

void WebHost::TakeKey(machine::Machine& m, bool down, uint16_t modifiers, bool repeat,
                      const std::string_view both) {
  const uint8_t flags = ShiftFlagsForBrowser(modifiers);
  input_.SetHeldKeys(m, flags & kHeldKeyFlags);
  input_.SyncLocks(m, flags & kLockFlags);
  const size_t tab = both.find('\t');
  const std::string_view code = both.substr(0, tab);
  const std::string_view key = tab == std::string_view::npos ? std::string_view() : both.substr(tab + 1);
  // The teacher's locks see every key first (the gate takes them all); the
  // sum's digits count as the layout types them.
  const char ascii = key.size() == 1 && key[0] >= '0' && key[0] <= '9' ? key[0] : '\0';
  PcKey pcKey = PcKeyForBrowserCode(code);
  if (pcKey == PcKey::kNone && key == "Enter") pcKey = PcKey::kEnter;
  if (access_.FilterKey(m, pcKey, ascii, PcModifiersOfShiftFlags(flags & kHeldKeyFlags), down, repeat,
                        NowMicros())) {
    changeMayFollow_ = true;
    return;
  }
  // With switch scanning, Space and Enter are the choosing switch, Tab the
  // stepping one; they go down and up.
  if (access_.switchesOn()) {
    const int which = code == "Space" || code == "Enter" || code == "NumpadEnter" ? 0
                      : code == "Tab"                                             ? 1
                                                                                  : -1;
    if (which >= 0) {
      if (!repeat) TakeSwitch(m, which, down);
      return;
    }
  }
  if (!down) return;
  changeMayFollow_ = true;
  if (auto pc = PcKeyCodeForBrowser(code, key, modifiers, CodePage())) input_.PushCode(m, *pc);
  if (code == "Enter" || code == "NumpadEnter") enterPressed_ = true;
}

void WebHost::TakeButtons(machine::Machine& m, uint16_t buttons, bool tap) {
  const uint16_t down = buttons & ~mouseButtons_;
  const uint16_t up = mouseButtons_ & ~buttons;
  mouseButtons_ = buttons;
  if ((down | up) == 0) return;
  changeMayFollow_ = true;
  // A switch that works as a mouse button: left chooses, any other steps.
  if (access_.switchesOn()) {
    for (const uint16_t bit : {1, 2, 4}) {
      if (down & bit) TakeSwitch(m, bit == 1 ? 0 : 1, true);
      if (up & bit) TakeSwitch(m, bit == 1 ? 0 : 1, false);
    }
    return;
  }
  if (down) PressStarts(m, tap);
  uint16_t pressed = down;
  uint16_t released = up;
  const int x = m.mouse.x() / 2, y = m.mouse.y();
  if ((pressed & 1) && access_.FilterButton(m, x, y, true, NowMicros())) pressed &= ~1;
  if ((released & 1) && access_.FilterButton(m, x, y, false, NowMicros())) released &= ~1;
  if (pressed) input_.MouseButtons(m, pressed, true);
  if (released) input_.MouseButtons(m, released, false);
}

// On the drawing screen a finger's tap beside a button or a palette cell
// presses it, and a press on a cell tells the page the colour chosen (the
// cell's number is the colour's), for its screen reader's live region.
void WebHost::PressStarts(machine::Machine& m, bool tap) {
  m.video.RenderFrame(rgb_.data());
  if (!ShowsDrawingScreen(rgb_.data())) return;
  if (tap) {
    if (const auto moved = NearMissPress(pointerX_, pointerY_)) {
      pointerX_ = moved->x;
      pointerY_ = moved->y;
      input_.PointerAt(m, pointerX_, pointerY_);
    }
  }
  const PressTarget* target = TargetAt(pointerX_, pointerY_);
  if (target && target->kind == PressTarget::kPaletteCell) tintamo_colour_pressed(target->number);
}

// Return presses where the pointer stands, which the program keeps in the
// emulated mouse (on its 640-column scale) once it has taken the key.
void WebHost::EnterPressed(machine::Machine& m) {
  m.video.RenderFrame(rgb_.data());
  if (!ShowsDrawingScreen(rgb_.data())) return;
  const PressTarget* target = TargetAt(m.mouse.x() / 2, m.mouse.y());
  if (target && target->kind == PressTarget::kPaletteCell) tintamo_colour_pressed(target->number);
}

void WebHost::TakeSwitch(machine::Machine& m, int which, bool down) {
  changeMayFollow_ = true;
  if (access_.gateOpen()) {
    if (which == 0) access_.FilterButton(m, m.mouse.x() / 2, m.mouse.y(), down, NowMicros());
    return;
  }
  access_.Switch(m, input_, which, down, NowMicros());
}

void WebHost::SetScanning(int mode) {
  HostSettings settings{access_.teacher(), access_.options()};
  // The teacher's choice stands in a locked page.
  if (settings.teacher.kiosk || settings.teacher.settingsLocked) return;
  const auto chosen = settingsSwitchMode_ != AccessOptions::SwitchMode::kOff
                          ? settingsSwitchMode_
                          : AccessOptions::SwitchMode::kScan;
  settings.access.switchMode = mode != 0 ? chosen : AccessOptions::SwitchMode::kOff;
  if (settings.access.switchMode == access_.options().switchMode) return;
  ConfigureAccess(settings, options_.bookDirectory);
}

void WebHost::UpdateAccess(machine::Machine& m) {
  access_.Update(m, input_, NowMicros());
  if (access_.TakeCloseApproved()) quitRequested_ = true;
  if (access_.gateOpen() != gateShown_) AccessConfigured();
}

void WebHost::AccessConfigured() {
  if (!sawSettings_) {
    sawSettings_ = true;
    settingsSwitchMode_ = access_.options().switchMode;
  }
  gateShown_ = access_.gateOpen();
  tintamo_access_state(int(access_.options().switchMode), gateShown_, access_.teacher().kiosk,
                       access_.teacher().settingsLocked);
}

void WebHost::YieldIfBusy() {
  const uint64_t now = NowMicros();
  if (now - lastYieldMicros_ < kBusyMicros) return;
  tintamo_wait(0);
  lastYieldMicros_ = NowMicros();
}

void WebHost::Pump(machine::Machine& m) {
  YieldIfBusy();
  TakeEvents(m);
  UpdateAccess(m);
  Present(m, false);
}

void WebHost::WaitUntil(machine::Machine& m, uint64_t deadlineMicros) { Wait(m, deadlineMicros, false); }

// An idle program sleeps until the page has an event: no timer wakes it
// at each tick.
void WebHost::WaitForInput(machine::Machine& m, uint64_t /*nextTickMicros*/) { Wait(m, 0, true); }

void WebHost::Wait(machine::Machine& m, uint64_t deadlineMicros, bool untilInput) {
  // The program waits again after a key or a press: whatever it changed is
  // done and shown, and is kept at once (the platform hands the request on
  // as this wait returns), since a tab may be closed at any moment.
  if (changeMayFollow_) {
    changeMayFollow_ = false;
    keepRequested_ = true;
    if (std::exchange(enterPressed_, false)) EnterPressed(m);
    Present(m, true);
    return;
  }
  for (;;) {
    UpdateAccess(m);
    Present(m, false);
    const uint64_t now = NowMicros();
    if (!untilInput && now >= deadlineMicros) break;
    const bool framePending =
        m.video.ChangeCount() != presentedChange_ || access_.version() != presentedAccess_;
    uint64_t until = untilInput ? ~0ull : deadlineMicros;
    if (framePending) until = std::min(until, lastPresentMicros_ + kFrameMicros);
    // A ring closing is looked at a frame from now.
    if (access_.animating()) until = std::min(until, now + kFrameMicros);
    // The scanning's next step, a press's release, a dwell press, the
    // gate's ring: an idle program wakes for them too.
    const uint64_t wake = access_.NextWakeMicros();
    if (wake != 0) until = std::min(until, std::max(wake, now));
    const double millis = until == ~0ull ? -1 : double(until > now ? until - now : 0) / 1000.0;
    const int woken = tintamo_wait(millis);
    lastYieldMicros_ = NowMicros();
    if (woken) break;
    // What the access layer did (a press) is the program's to see.
    if (untilInput && wake != 0 && NowMicros() >= wake) {
      UpdateAccess(m);
      break;
    }
  }
  TakeEvents(m);
  UpdateAccess(m);
  Present(m, false);
}

void WebHost::KeysWanted(bool wanted) { tintamo_keys_wanted(wanted); }

WebHost::ToneFormat WebHost::SoundFormat() {
  // Without sound (the browser refused it, or no gesture came yet) the
  // program goes on just the same after the sound's time.
  soundRate_ = std::max(tintamo_audio_rate(), 0);
  return soundRate_ > 0 ? ToneFormat{uint32_t(soundRate_), kToneAmplitude} : ToneFormat{};
}

void WebHost::PlayTones(const ToneSegment*, size_t, const std::vector<int16_t>& samples,
                        uint64_t totalMicros) {
  if (!samples.empty()) tintamo_play(samples.data(), int(samples.size()), soundRate_);
  // The sound is synchronous: the program goes on when it has played.
  tintamo_sleep(double(totalMicros) / 1000.0);
  lastYieldMicros_ = NowMicros();
}

void WebHost::ShowConsoleRow(int row, const std::string& text) {
  // The diagnostic console stands on a second screen on the PC; here it is
  // the browser's console.
  if (!text.empty()) tintamo_console_row(row, text.c_str());
}

void WebHost::ShowNote(const std::string& message, bool failed) { tintamo_note(message.c_str(), failed); }

void WebHost::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  EndOpenPrinterJob();
}

void WebHost::SavePicture(machine::Machine& m) {
  std::vector<uint8_t> frame(size_t(kFrameWidth) * kFrameHeight * 3);
  m.video.RenderFrame(frame.data());
  const RgbImage area = CropFrame(frame.data(), kFrameWidth, kFrameHeight, kDrawingScreenX + kPictureArea.x1,
                                  kPictureAreaTop, kPictureAreaWidth, kPictureAreaRows);
  int width = 0, height = 0;
  TrueAspectSize(area.width, area.height, kDefaultPictureWidth, kDefaultPictureHeight, &width, &height);
  const RgbImage sized = ScaleNearest(area, width, height);
  tintamo_picture_ready(sized.rgb.data(), sized.width, sized.height, screenTitle_.c_str());
}
