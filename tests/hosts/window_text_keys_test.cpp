// SPDX-License-Identifier: GPL-3.0-or-later
// Letters outside ASCII typed in the window as SDL delivers them on its
// dummy video driver: a key press with the text it made (a dead key's
// letter, AltGr), or text alone (an input method). A letter the code page
// has goes into the keyboard buffer as its byte with scan code 0, instead
// of the key; everything else is taken by place, as without text.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/window/sdl_host.h"
#include "hosts/host_test_dirs.h"
#include "platform/machine/machine.h"

namespace {

struct Event {
  SDL_Scancode key;  // SDL_SCANCODE_UNKNOWN: text alone
  uint16_t mod;
  const char* text;  // the text SDL queues after the key, or nullptr
};

struct Case {
  const char* what;
  uint16_t codePage;
  std::vector<Event> events;
  std::vector<uint16_t> entries;  // the keyboard buffer's entries (AX)
};

const std::vector<Case> kCases = {
    {"a dead key's e types é", 850, {{SDL_SCANCODE_E, 0, "é"}}, {0x0082}},
    {"AltGr+L on the Polish programmer layout types ł", 852, {{SDL_SCANCODE_L, KMOD_RALT, "ł"}}, {0x0088}},
    {"AltGr reported as Ctrl and right Alt", 852, {{SDL_SCANCODE_L, KMOD_LCTRL | KMOD_RALT, "ł"}}, {0x0088}},
    {"an input method's letter without a key", 850, {{SDL_SCANCODE_UNKNOWN, 0, "ñ"}}, {0x00A4}},
    {"Russian letters", 866, {{SDL_SCANCODE_F, 0, "а"}, {SDL_SCANCODE_UNKNOWN, 0, "Ё"}}, {0x00A0, 0x00F0}},
    // Taken by place, as without text:
    {"an ASCII letter",
     850,
     {{SDL_SCANCODE_A, 0, "a"}, {SDL_SCANCODE_A, KMOD_LSHIFT, "A"}},
     {0x1E61, 0x1E41}},
    {"a letter the code page lacks", 850, {{SDL_SCANCODE_L, KMOD_RALT, "ł"}}, {0x2600}},
    {"left Alt", 850, {{SDL_SCANCODE_E, KMOD_LALT, "é"}}, {0x1200}},
    {"Ctrl without AltGr", 850, {{SDL_SCANCODE_E, KMOD_LCTRL, "é"}}, {0x1205}},
    {"text of more than one letter alone", 850, {{SDL_SCANCODE_UNKNOWN, 0, "éé"}}, {}},
    {"a lacking letter alone", 437, {{SDL_SCANCODE_UNKNOWN, 0, "ã"}}, {}},
};

class WindowTextKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlHostOptions options;
    options.bookDirectory = dir.path.string();
    options.printerOutputs.fill("none");
    std::string error;
    host = SdlHost::Create(options, &error);
    if (!host) GTEST_SKIP() << "no SDL dummy display: " << error;
    host->WaitUntil(m, host->NowMicros() + 20'000);
  }
  void TearDown() override {
    if (host) host->Shutdown();
  }

  // The events queued at once, as SDL queues a key and its text, then
  // what the keyboard buffer holds.
  std::vector<uint16_t> Type(const std::vector<Event>& events, bool withText) {
    for (const Event& event : events) {
      SDL_Event e{};
      if (event.key != SDL_SCANCODE_UNKNOWN) {
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = event.key;
        e.key.keysym.sym = SDL_GetKeyFromScancode(event.key);
        e.key.keysym.mod = event.mod;
        SDL_PushEvent(&e);
      }
      if (event.text && (withText || event.key == SDL_SCANCODE_UNKNOWN)) {
        e = SDL_Event{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, event.text, sizeof e.text.text);
        SDL_PushEvent(&e);
      }
    }
    for (int i = 0; i < 5; ++i) host->WaitUntil(m, host->NowMicros() + 5'000);
    std::vector<uint16_t> entries;
    while (!m.keyboard.Empty()) entries.push_back(m.keyboard.Pop());
    return entries;
  }

  TempDirectory dir{"window-text-keys"};
  machine::Machine m;
  std::unique_ptr<SdlHost> host;
};

TEST_F(WindowTextKeys, LettersOfTheCodePageComeFromTheText) {
  for (const Case& c : kCases) {
    static_cast<HostBase*>(host.get())->SetCodePage(c.codePage);
    const std::vector<uint16_t> typed = Type(c.events, true);
    EXPECT_EQ(typed, c.entries) << c.what;
    // Where the text is not taken, the keys give what they give without it.
    if (c.entries.empty() || c.entries[0] > 0xFF) {
      EXPECT_EQ(Type(c.events, false), typed) << c.what;
    }
  }
}

}  // namespace
