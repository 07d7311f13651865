// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/sdl_host.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <thread>

#include "host/files/png_file.h"
#include "host/files/sized_picture.h"
#include "host/text/translation.h"
#include "host/window/audio_drivers.h"
#include "host/window/sdl_keys.h"
#include "host/window/x11_window_manager.h"
#include "platform/machine/machine.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrameWidth = machine::VideoHardware::kFrameWidth;
constexpr int kFrameHeight = machine::VideoHardware::kFrameHeight;
// The picture is shown at 4:3: 320 x 240 units of width and height.
constexpr int kAspectHeight = 240;
constexpr uint64_t kFrameMicros = 16667;  // at most about 60 frames a second
constexpr uint64_t kEventPollMicros = 1000;
// After the first close request the program has this long to end.
constexpr uint64_t kCloseGraceMicros = 2'000'000;
constexpr int16_t kToneAmplitude = 5000;
// The sound device is closed after this long without a sound.
constexpr uint64_t kAudioIdleMicros = 3'000'000;
// The longest wait for input: a hangup, the sound device's closing and the
// printout viewers are looked at no less often than this.
constexpr uint64_t kInputWaitMicros = 1'000'000;
// How often input is looked at while waiting with a joystick open.
constexpr uint64_t kPadPollMicros = 10'000;
// A printout's note names a file, which takes longer to read.
constexpr uint64_t kPrintoutNoteMicros = 10'000'000;

std::string LocalStamp() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Set when the terminal the program was started from hangs up. SDL turns
// SIGINT and SIGTERM into a close request itself; SIGHUP would end the
// process and lose the colouring, so it is taken as a close request too.
volatile std::sig_atomic_t hangupSignalled = 0;

void OnHangup(int) { hangupSignalled = 1; }

// The text SDL made of the key press just taken from the queue: it queues
// the key first and its text right after (input methods may put editing
// events between). Empty when none is queued yet.
std::string TakeTextOfKeyPress() {
  SDL_Event next[4];
  const int queued = SDL_PeepEvents(next, 4, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
  for (int i = 0; i < queued; ++i) {
    if (next[i].type == SDL_TEXTEDITING) continue;
    if (next[i].type != SDL_TEXTINPUT) break;
    SDL_Event text;
    // The first text event in the queue is this one.
    if (SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) != 1) break;
    return text.text.text;
  }
  return "";
}

}  // namespace

bool SdlHost::DisplayAvailable(std::string* error) {
  const std::string howElse = Tr("; to run without a display use --host script --script FILE");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = TrFormat("cannot open a window (%s)", SDL_GetError()) + howElse;
    SDL_Quit();
    return false;
  }
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool invisible =
      driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (invisible && !(chosen && *chosen)) {
    *error =
        Tr("cannot open a window (no display: DISPLAY and WAYLAND_DISPLAY name none that answers)") + howElse;
    // What SDL opened on the way (its D-Bus connection) goes too.
    SDL_Quit();
    return false;
  }
  return true;
}

std::unique_ptr<SdlHost> SdlHost::Create(const SdlHostOptions& options, std::string* error) {
  std::unique_ptr<SdlHost> host(new SdlHost());
  host->options_ = options;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *error = TrFormat("cannot open a window (%s)", SDL_GetError()) +
             Tr("; to run without a display use --host script --script FILE");
    return nullptr;
  }
  host->window_ = SDL_CreateWindow("Tintamo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720,
                                   SDL_WINDOW_RESIZABLE);
  if (!host->window_) {
    *error = TrFormat("cannot open a window (%s)", SDL_GetError()) +
             Tr("; to run without a display use --host script --script FILE");
    SDL_Quit();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(host->window_, kFrameWidth, kAspectHeight);
  std::signal(SIGHUP, OnHangup);
  host->renderer_ = SDL_CreateRenderer(host->window_, -1, 0);
  if (!host->renderer_) host->renderer_ = SDL_CreateRenderer(host->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!host->renderer_) {
    *error = TrFormat("cannot draw into the window (%s)", SDL_GetError());
    return nullptr;
  }
  if (!host->presenter_.Open(host->renderer_, error)) return nullptr;
  // Keys are taken by place; the text SDL makes of them gives only the
  // letters outside ASCII (dead keys, AltGr, input methods).
  SDL_StartTextInput();
  host->frame_.resize(size_t(kFrameWidth) * kFrameHeight * 3);
  host->UpdateLayout();
  host->OpenAudio();
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) != 0) {
    if (!options.joystickAuto && (options.joystickA || options.joystickB))
      std::fprintf(stderr, "tintamo: %s\n",
                   TrFormat("no gamepad support (%s); the joystick stays centred", SDL_GetError()).c_str());
  } else {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) host->OpenPad(i);
    if (host->pads_.empty() && !options.joystickAuto && (options.joystickA || options.joystickB))
      std::fprintf(stderr, "tintamo: %s\n", Tr("no gamepad or joystick found; the joystick stays centred"));
  }
  PrinterSinkContext context;
  context.printoutDirectory = (std::filesystem::path(options.bookDirectory) / "printouts").string();
  context.paper = options.paper;
  context.colourToDefaultPrinter = true;
  SdlHost* self = host.get();
  context.jobStem = [self] {
    char seq[8];
    std::snprintf(seq, sizeof seq, "%03d", ++self->jobSequence_ % 1000);
    return LocalStamp() + "-" + seq;
  };
  if (options.openPrintouts)
    context.printoutSaved = [self](const std::string& pdf) { self->ShowPrintout(pdf); };
  if (!host->OpenPrinters(options.printerOutputs, context, error)) return nullptr;
  return host;
}

SdlHost::~SdlHost() { Shutdown(); }

void SdlHost::OpenAudio() {
  // SDL_AUDIODRIVER, when the user set it, chooses as SDL's own rules say.
  if (!std::getenv("SDL_AUDIODRIVER")) {
    std::vector<std::string> available;
    const int driverCount = SDL_GetNumAudioDrivers();
    available.reserve(size_t(std::max(driverCount, 0)));
    for (int i = 0; i < driverCount; ++i) available.push_back(SDL_GetAudioDriver(i));
    const std::string drivers = AudioDriversToTry(available, AlsaPcmDeviceExists());
    if (drivers.empty()) {
      std::fprintf(stderr, "tintamo: %s\n", Tr("no sound (no sound card or sound server found)"));
      return;
    }
    SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !OpenAudioDevice()) {
    std::fprintf(stderr, "tintamo: %s\n", TrFormat("no sound (%s)", SDL_GetError()).c_str());
    return;
  }
  soundAvailable_ = true;
  lastSoundEndMicros_ = NowMicros();
}

bool SdlHost::OpenAudioDevice() {
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio_ != 0) audioRate_ = have.freq;
  return audio_ != 0;
}

void SdlHost::CloseIdleAudio() {
  // SDL's audio thread wakes at every buffer even while paused, so the
  // device is closed a while after the last sound and opened for the next.
  if (!audio_ || SDL_GetQueuedAudioSize(audio_) != 0 || NowMicros() - lastSoundEndMicros_ < kAudioIdleMicros)
    return;
  SDL_CloseAudioDevice(audio_);
  audio_ = 0;
}

void SdlHost::OpenPad(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (const Pad& pad : pads_)
    if (pad.id == id) return;
  Pad pad{id, nullptr, nullptr};
  if (SDL_IsGameController(deviceIndex))
    pad.controller = SDL_GameControllerOpen(deviceIndex);
  else
    pad.joystick = SDL_JoystickOpen(deviceIndex);
  if (!pad.controller && !pad.joystick) return;
  pads_.push_back(pad);
  padsChanged_ = true;
}

void SdlHost::ClosePad(SDL_JoystickID id) {
  for (auto it = pads_.begin(); it != pads_.end(); ++it) {
    if (it->id != id) continue;
    if (it->controller) SDL_GameControllerClose(it->controller);
    if (it->joystick) SDL_JoystickClose(it->joystick);
    pads_.erase(it);
    padsChanged_ = true;
    return;
  }
}

void SdlHost::UpdateJoystickPresence(machine::Machine& m) {
  padsChanged_ = false;
  if (options_.joystickAuto) PcInput::GamepadsConnected(m, pads_.size());
}

uint64_t SdlHost::NowMicros() { return clock_.Micros(); }

void SdlHost::UpdateLayout() {
  presenter_.Layout(options_.wholeMultiples);
  picture_ = presenter_.Picture();
  needsPresent_ = true;
}

void SdlHost::Present(machine::Machine& m, bool force) {
  if (!force && !needsPresent_ && m.video.ChangeCount() == presentedChange_ &&
      access_.version() == presentedAccess_)
    return;
  const uint64_t now = NowMicros();
  if (!force && lastPresentMicros_ != 0 && now - lastPresentMicros_ < kFrameMicros) return;
  presentedChange_ = m.video.ChangeCount();
  presentedAccess_ = access_.version();
  needsPresent_ = false;
  lastPresentMicros_ = now;
  m.video.RenderFrame(frame_.data());
  access_.Decorate(m, frame_.data(), now);
  presenter_.Present(frame_.data());
}

void SdlHost::PointerAt(machine::Machine& m, int windowX, int windowY) {
  // Mouse events come in window units; the picture is laid out in the
  // renderer's pixels, which differ on high-density screens.
  int ww = 1, wh = 1, rw = 1, rh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &rw, &rh);
  const int x = windowX * rw / std::max(ww, 1);
  const int y = windowY * rh / std::max(wh, 1);
  const bool inside =
      x >= picture_.x && x < picture_.x + picture_.w && y >= picture_.y && y < picture_.y + picture_.h;
  // The program draws its own pointer over the picture.
  if (inside == cursorShown_) {
    SDL_ShowCursor(inside ? SDL_DISABLE : SDL_ENABLE);
    cursorShown_ = !inside;
  }
  input_.PointerAt(m, (x - picture_.x) * kFrameWidth / picture_.w,
                   (y - picture_.y) * kFrameHeight / picture_.h);
}

void SdlHost::HandleKey(machine::Machine& m, const SDL_KeyboardEvent& key) {
  // The event's own modifier state, not SDL's latest: queued events are
  // taken one after another.
  const uint16_t mod = key.keysym.mod;
  // The text the press typed belongs to it, and goes where the key goes.
  const std::string text = key.type == SDL_KEYDOWN ? TakeTextOfKeyPress() : std::string();
  input_.SetHeldKeys(m, HeldFlagsForSdl(mod));
  // The teacher's locks see every key first (the gate takes them all).
  {
    const uint8_t modifiers = PcModifiersOfShiftFlags(HeldFlagsForSdl(mod));
    const SDL_Keycode sym = key.keysym.sym;
    const char ascii = sym >= SDLK_0 && sym <= SDLK_9 ? char('0' + (sym - SDLK_0)) : '\0';
    if (access_.FilterKey(m, PcKeyForSdl(sym, key.keysym.scancode), ascii, modifiers, key.type == SDL_KEYDOWN,
                          key.repeat != 0, NowMicros()))
      return;
  }
  // With switch scanning, Space and Enter are the choosing switch, Tab the
  // stepping one; they go down and up.
  if (access_.switchesOn()) {
    const SDL_Scancode sc = key.keysym.scancode;
    const int which = sc == SDL_SCANCODE_SPACE || sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER ? 0
                      : sc == SDL_SCANCODE_TAB                                                             ? 1
                                               : -1;
    if (which >= 0) {
      if (!key.repeat) access_.Switch(m, input_, which, key.type == SDL_KEYDOWN, NowMicros());
      return;
    }
  }
  if (key.type != SDL_KEYDOWN) return;
  // Host keys, never seen by the program: F11 fullscreen, F12 screenshot.
  const bool plain = (mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
  if (plain && key.keysym.scancode == SDL_SCANCODE_F11) {
    // A kiosk stays full screen.
    if (!key.repeat && !access_.teacher().kiosk) ToggleFullscreen();
    return;
  }
  if (plain && key.keysym.scancode == SDL_SCANCODE_F12) {
    if (!key.repeat) Screenshot(m);
    return;
  }
  // A letter of the book's code page is stored as its byte, as Alt+numpad
  // types it, instead of the key that made it (the e after a dead key, the
  // l with AltGr); every other key is pressed as the PC key.
  if (const auto letter = PcLetterForSdlText(text.c_str(), mod, CodePage())) {
    input_.PushCode(m, *letter);
    return;
  }
  if (const auto letter = PcLetterForSdl(key.keysym.sym, mod, CodePage())) {
    input_.PushCode(m, *letter);
    return;
  }
  input_.KeyDown(m, PcKeyForSdl(key.keysym.sym, key.keysym.scancode), key.repeat != 0);
}

void SdlHost::HandleEvent(machine::Machine& m, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      // In a kiosk the window closes only through the grown-up gate.
      if (access_.FilterClose(NowMicros())) break;
      if (closeRequests_++ == 0) firstCloseMicros_ = NowMicros();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(m, e.key);
      break;
    case SDL_TEXTINPUT:
      // Text without a key press of its own (a dead key's letter where the
      // system keeps the keys to itself, an input method): its letter is
      // typed, unless the grown-up gate takes every key.
      if (access_.gateOpen()) break;
      if (const auto letter = PcLetterForSdlText(e.text.text, uint16_t(SDL_GetModState()), CodePage()))
        input_.PushCode(m, *letter);
      break;
    case SDL_DROPBEGIN:
      dropping_ = true;
      break;
    case SDL_DROPFILE:
      if (e.drop.file) dropped_.push_back(e.drop.file);
      SDL_free(e.drop.file);
      // Without SDL_DROPBEGIN each file is a drop of its own.
      if (!dropping_) TakeDroppedFiles();
      break;
    case SDL_DROPCOMPLETE:
      dropping_ = false;
      TakeDroppedFiles();
      break;
    case SDL_MOUSEMOTION:
      // Scanning moves the pointer itself.
      if (!access_.switchesOn()) PointerAt(m, e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const uint16_t bit = e.button.button == SDL_BUTTON_LEFT     ? 1
                           : e.button.button == SDL_BUTTON_RIGHT  ? 2
                           : e.button.button == SDL_BUTTON_MIDDLE ? 4
                                                                  : 0;
      if (!bit) break;
      // A switch that works as a mouse button (or a touch): left chooses,
      // any other steps.
      if (access_.switchesOn()) {
        access_.Switch(m, input_, bit == 1 ? 0 : 1, e.type == SDL_MOUSEBUTTONDOWN, NowMicros());
        break;
      }
      PointerAt(m, e.button.x, e.button.y);
      if (bit == 1 &&
          access_.FilterButton(m, m.mouse.x() / 2, m.mouse.y(), e.type == SDL_MOUSEBUTTONDOWN, NowMicros()))
        break;
      input_.MouseButtons(m, bit, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateLayout();
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) needsPresent_ = true;
      // Lock keys pressed in other windows are not seen as key events.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        input_.SyncLocks(m, LockFlagsForSdl(uint16_t(SDL_GetModState())));
      if (e.window.event == SDL_WINDOWEVENT_LEAVE && !cursorShown_) {
        SDL_ShowCursor(SDL_ENABLE);
        cursorShown_ = true;
      }
      break;
    case SDL_JOYDEVICEADDED:
      OpenPad(e.jdevice.which);
      break;
    case SDL_JOYDEVICEREMOVED:
      ClosePad(e.jdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
    case SDL_JOYAXISMOTION: {
      const bool controller = e.type == SDL_CONTROLLERAXISMOTION;
      const SDL_JoystickID id = controller ? e.caxis.which : e.jaxis.which;
      const int axis = controller ? e.caxis.axis : e.jaxis.axis;
      const int value = controller ? e.caxis.value : e.jaxis.value;
      for (size_t p = 0; p < pads_.size(); ++p)
        if (pads_[p].id == id && controller == (pads_[p].controller != nullptr))
          input_.GamepadAxis(m, p, axis, value);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
      const bool controller = e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_CONTROLLERBUTTONUP;
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_JOYBUTTONDOWN;
      const SDL_JoystickID id = controller ? e.cbutton.which : e.jbutton.which;
      int button = controller ? e.cbutton.button : e.jbutton.button;
      // Controller A/X are button 1 of the stick, B/Y button 2.
      if (controller) {
        if (button == SDL_CONTROLLER_BUTTON_A || button == SDL_CONTROLLER_BUTTON_X)
          button = 0;
        else if (button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_Y)
          button = 1;
        else
          break;
      }
      // With switch scanning, a pad's buttons are the two switches.
      if (access_.switchesOn()) {
        access_.Switch(m, input_, button, down, NowMicros());
        break;
      }
      for (size_t p = 0; p < pads_.size(); ++p)
        if (pads_[p].id == id && controller == (pads_[p].controller != nullptr))
          input_.GamepadButton(m, p, button, down);
      break;
    }
    default:
      break;
  }
}

void SdlHost::CheckForcedEnd() {
  if (closeRequests_ == 0 || shutDown_) return;
  if (closeRequests_ < 2 && NowMicros() - firstCloseMicros_ < kCloseGraceMicros) return;
  std::fprintf(stderr, "tintamo: %s\n", Tr("the program did not end after the window was closed; ending it"));
  Shutdown();
  std::exit(1);
}

void SdlHost::TakeHangup() {
  if (!hangupSignalled) return;
  hangupSignalled = 0;
  if (closeRequests_++ == 0) firstCloseMicros_ = NowMicros();
}

void SdlHost::Pump(machine::Machine& m) {
  FirstLookAtInput(m);
  TakeHangup();
  const uint64_t now = NowMicros();
  if (lastPollMicros_ == 0 || now - lastPollMicros_ >= kEventPollMicros) {
    lastPollMicros_ = now;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(m, e);
  }
  if (padsChanged_) UpdateJoystickPresence(m);
  access_.Update(m, input_, NowMicros());
  TakeApprovedClose();
  Present(m, false);
  ExpireTitleNote();
  ReapViewers();
  CheckForcedEnd();
}

void SdlHost::TakeApprovedClose() {
  if (access_.TakeCloseApproved() && closeRequests_++ == 0) firstCloseMicros_ = NowMicros();
}

void SdlHost::AccessConfigured() {
  if (access_.teacher().kiosk && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) &&
      !coveringDisplay_)
    ToggleFullscreen();
}

void SdlHost::FirstLookAtInput(machine::Machine& m) {
  if (inputSeen_) return;
  inputSeen_ = true;
  input_.SyncLocks(m, LockFlagsForSdl(uint16_t(SDL_GetModState())));
}

void SdlHost::WaitUntil(machine::Machine& m, uint64_t deadlineMicros) {
  FirstLookAtInput(m);
  CloseIdleAudio();
  for (;;) {
    access_.Update(m, input_, NowMicros());
    TakeApprovedClose();
    Present(m, false);
    ExpireTitleNote();
    TakeHangup();
    if (closeRequests_ > 0) break;
    const uint64_t now = NowMicros();
    if (now >= deadlineMicros) break;
    uint64_t until = deadlineMicros;
    const bool framePending = needsPresent_ || m.video.ChangeCount() != presentedChange_ ||
                              access_.version() != presentedAccess_ || access_.animating();
    if (framePending) until = std::min(until, lastPresentMicros_ + kFrameMicros);
    // The scanning's next step, a press's release, a dwell press.
    if (const uint64_t wake = access_.NextWakeMicros(); wake != 0)
      until = std::min(until, std::max(wake, now));
    if (titleNoteUntilMicros_ != 0) until = std::min(until, titleNoteUntilMicros_);
    const int timeoutMillis = until > now ? int((until - now + 999) / 1000) : 0;
    SDL_Event e;
    if (WaitEvent(&e, timeoutMillis)) {
      HandleEvent(m, e);
      while (SDL_PollEvent(&e)) HandleEvent(m, e);
      lastPollMicros_ = NowMicros();
      break;
    }
  }
  if (padsChanged_) UpdateJoystickPresence(m);
  Present(m, false);
  ExpireTitleNote();
  ReapViewers();
  CheckForcedEnd();
}

void SdlHost::WaitForInput(machine::Machine& m, uint64_t /*nextTickMicros*/) {
  const uint64_t now = NowMicros();
  uint64_t until = now + kInputWaitMicros;
  // The sound device closes at the first wait after its idle time.
  const uint64_t audioIdleEnd = lastSoundEndMicros_ + kAudioIdleMicros;
  if (audio_ && audioIdleEnd > now) until = std::min(until, audioIdleEnd);
  WaitUntil(m, until);
}

bool SdlHost::WaitEvent(SDL_Event* event, int timeoutMillis) {
  // With a joystick open SDL cannot sleep in its wait and polls every
  // millisecond instead; a coarser poll of our own costs a tenth of that.
  if (pads_.empty()) return SDL_WaitEventTimeout(event, timeoutMillis) != 0;
  const uint64_t end = NowMicros() + uint64_t(timeoutMillis) * 1000;
  for (;;) {
    if (SDL_PollEvent(event)) return true;
    const uint64_t now = NowMicros();
    if (now >= end) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(std::min(end - now, kPadPollMicros)));
  }
}

SdlHost::ToneFormat SdlHost::SoundFormat() {
  if (!audio_ && soundAvailable_ && !OpenAudioDevice()) {
    std::fprintf(stderr, "tintamo: %s\n", TrFormat("no sound (%s)", SDL_GetError()).c_str());
    soundAvailable_ = false;
  }
  return audio_ ? ToneFormat{uint32_t(audioRate_), kToneAmplitude} : ToneFormat{};
}

void SdlHost::PlayTones(const ToneSegment*, size_t, const std::vector<int16_t>& samples,
                        uint64_t totalMicros) {
  if (audio_) {
    SDL_QueueAudio(audio_, samples.data(), Uint32(samples.size() * sizeof(int16_t)));
    SDL_PauseAudioDevice(audio_, 0);
  }
  // The sound is synchronous: the program goes on when it has played.
  std::this_thread::sleep_for(std::chrono::microseconds(totalMicros));
  lastSoundEndMicros_ = NowMicros();
}

void SdlHost::ShowConsoleRow(int row, const std::string& text) {
  // The diagnostic console stands on a second screen on the PC; here it is
  // standard error.
  if (!text.empty()) std::fprintf(stderr, "console %02d: %s\n", row, text.c_str());
}

void SdlHost::TakeDroppedFiles() {
  std::vector<std::string> files = std::move(dropped_);
  dropped_.clear();
  // A drop while the program is already ending would be lost with it.
  if (files.empty() || closeRequests_ > 0) return;
  std::string note;
  if (!drop_.Prepare(options_.bookDirectory, files, &note)) {
    std::fprintf(stderr, "tintamo: %s\n", note.c_str());
    SetTitleNote(note, kPrintoutNoteMicros);
    return;
  }
  // Ended as by the close button, which keeps the colouring; the program
  // then starts again on the changed book.
  closeRequests_ = 1;
  firstCloseMicros_ = NowMicros();
}

void SdlHost::ProgramRestarted(const std::string& note) {
  // The drop's own request is done; a close button pressed meanwhile still
  // ends the program that starts now.
  closeRequests_ = closeRequests_ > 0 ? closeRequests_ - 1 : 0;
  if (closeRequests_ > 0) {
    closeRequests_ = 1;
    firstCloseMicros_ = NowMicros();
  }
  if (note.empty()) return;
  std::fprintf(stderr, "tintamo: %s\n", note.c_str());
  SetTitleNote(note, kPrintoutNoteMicros);
}

void SdlHost::ShowNote(const std::string& message, bool failed) {
  std::fprintf(stderr, "tintamo: %s%s\n", message.c_str(), viewerNote_.c_str());
  SetTitleNote((failed ? TrFormat("printing failed: %s", message.c_str()) : message) + viewerNote_,
               kPrintoutNoteMicros);
  viewerNote_.clear();
}

void SdlHost::ToggleFullscreen() {
  if (coveringDisplay_) {
    // Back to the window it was.
    coveringDisplay_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  } else if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    SDL_SetWindowFullscreen(window_, 0);
  } else if (SDL_Rect display; !WindowManagerDoesFullscreen(window_) &&
                               SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) == 0) {
    // Nobody would make the window full screen: it covers the display itself.
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    coveringDisplay_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    SDL_RaiseWindow(window_);
  } else {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  UpdateLayout();
}

void SdlHost::Screenshot(machine::Machine& m) {
  std::error_code ec;
  const fs::path dir = fs::path(options_.bookDirectory) / "screenshots";
  fs::create_directories(dir, ec);
  // Never outside the book, not even when the book cannot take it.
  if (!fs::is_directory(dir)) {
    std::fprintf(stderr, "tintamo: %s\n",
                 TrFormat("cannot save the screenshot in %s: %s", dir.c_str(),
                          ec ? ec.message().c_str() : Tr("not a directory"))
                     .c_str());
    SetTitleNote(Tr("cannot save the screenshot"));
    return;
  }
  const std::string stem = "tintamo-" + LocalStamp();
  fs::path path = dir / (stem + ".png");
  for (int n = 2; fs::exists(path, ec) && n < 1000; ++n)
    path = dir / (stem + "-" + std::to_string(n) + ".png");
  RgbImage screen;
  screen.width = kFrameWidth;
  screen.height = kFrameHeight;
  screen.rgb.resize(frame_.size());
  m.video.RenderFrame(screen.rgb.data());
  std::string error;
  if (WriteSizedPicture(path.string(), screen, options_.screenshotWidth, options_.screenshotHeight,
                        screenTitle_, &error)) {
    std::fprintf(stderr, "tintamo: %s\n", TrFormat("screenshot saved in %s", path.c_str()).c_str());
    SetTitleNote(Tr("screenshot saved"));
  } else {
    std::fprintf(stderr, "tintamo: %s\n", TrFormat("cannot save the screenshot: %s", error.c_str()).c_str());
    SetTitleNote(Tr("cannot save the screenshot"));
  }
}

void SdlHost::ShowPrintout(const std::string& pdfPath) {
  std::string error;
  if (viewer_.Open(pdfPath, &error)) {
    viewerNote_ = Tr("; opening it");
  } else {
    viewerNote_ = "; " + error;
  }
}

void SdlHost::ReapViewers() {
  if (viewer_.Running() == 0) return;
  for (const std::string& failure : viewer_.Reap()) {
    std::fprintf(stderr, "tintamo: %s\n", failure.c_str());
    SetTitleNote(failure, kPrintoutNoteMicros);
  }
}

void SdlHost::SetTitleNote(const std::string& note, uint64_t showMicros) {
  titleNote_ = note;
  // A note shows for a few seconds, in the title and at the bottom of the
  // window (where it is seen in full screen too), then goes.
  titleNoteUntilMicros_ = note.empty() ? 0 : NowMicros() + showMicros;
  if (window_) SDL_SetWindowTitle(window_, note.empty() ? "Tintamo" : ("Tintamo - " + note).c_str());
  presenter_.SetNotice(note, CodePage());
  needsPresent_ = true;
}

void SdlHost::ExpireTitleNote() {
  if (titleNoteUntilMicros_ != 0 && NowMicros() >= titleNoteUntilMicros_) SetTitleNote("");
}

void SdlHost::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  EndOpenPrinterJob();
  if (audio_) SDL_CloseAudioDevice(audio_);
  for (const Pad& pad : pads_) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    if (pad.joystick) SDL_JoystickClose(pad.joystick);
  }
  pads_.clear();
  presenter_.Close();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  audio_ = 0;
  SDL_Quit();
}
