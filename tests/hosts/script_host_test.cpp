// SPDX-License-Identifier: GPL-3.0-or-later
// The script host driving the host-check program: outputs, repeatability,
// the waits it puts into the virtual clock, and its failures.
#include "host/script/script_host.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <thread>

#include "host/files/png_file.h"
#include "hosts/host_test_dirs.h"
#include "platform/bios_keyboard.h"
#include "platform/bios_time.h"
#include "platform/hosting/platform_install.h"
#include "platform/machine/machine.h"
#include "shell/host_check.h"

namespace fs = std::filesystem;

namespace {

struct Exited {
  int status;
};
[[noreturn]] void ThrowExit(int status) { throw Exited{status}; }

struct ScriptRun {
  std::unique_ptr<ScriptHost> host;
  std::unique_ptr<machine::Machine> machine;
  int status = -1;
};

// Runs `program` on a fresh machine under a script host writing into `out`;
// `script` is the script's text or a ScriptHost::ScriptOpener.
template <typename Script, typename Program>
ScriptRun RunScript(const Script& script, const fs::path& out, Program program,
                    ScriptHostOptions options = {}) {
  ScriptRun run;
  options.outDirectory = out.string();
  std::string error;
  run.host = ScriptHost::Create(script, options, &error);
  EXPECT_TRUE(run.host) << error;
  if (!run.host) return run;
  run.host->giveUp = [](const std::string& message) { throw std::runtime_error(message); };
  // The joysticks the script uses are plugged in, as the program does it.
  machine::MachineConfig config;
  config.joystickA = run.host->UsesJoystick(0);
  config.joystickB = run.host->UsesJoystick(1);
  run.machine = std::make_unique<machine::Machine>(config);
  InstallPlatform(run.machine.get(), run.host.get(), out.string());
  SetExitFinalStep(&ThrowExit);
  try {
    program();
  } catch (const Exited& e) {
    run.status = e.status;
  }
  run.host->Shutdown();
  UninstallPlatform();
  return run;
}

const std::string kCheckScript = R"(# two keys and their screens
wait 3
key a
wait 1
screenshot a.png
key Shift+F1 space
wait 1
screenshot b.png
click 160 100 right
wait 1
screenshot c.png
)";

std::array<uint8_t, 3> PixelAt(const PngImage& image, int x, int y) {
  const size_t at = (size_t(y) * size_t(image.width) + size_t(x)) * 3;
  return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

}  // namespace

TEST(ScriptHost, HostCheckRunGivesScreensConsoleAndTones) {
  TempDirectory out("script-out");
  const ScriptRun run = RunScript(kCheckScript, out.path, [] { RunHostCheck(); });
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.host->problems.empty());

  // "a" is AX 1E61: a blue screen (background 1); Shift+F1 is 5400, black.
  PngImage a, b;
  ASSERT_TRUE(ReadPng((out.path / "a.png").string(), &a));
  ASSERT_TRUE(ReadPng((out.path / "b.png").string(), &b));
  ASSERT_EQ(a.width, 320);
  ASSERT_EQ(a.height, 200);
  EXPECT_EQ(PixelAt(a, 319, 199), (std::array<uint8_t, 3>{0x00, 0x00, 0xAA}));
  EXPECT_EQ(PixelAt(b, 319, 199), (std::array<uint8_t, 3>{0x00, 0x00, 0x00}));
  EXPECT_NE(a.pixels, b.pixels);

  // Each key's line reaches the console log as it was written; the space
  // shows Shift+F1's flags are gone again.
  // The click in the middle of the screen is at 320, 100 on the driver's
  // 640-column scale, and paints the screen red.
  EXPECT_EQ(ReadWholeFile(out.path / "console.txt"),
            "00|key 1E61 flags 00\n00|key 5400 flags 02\n00|key 3920 flags 00\n00|press 320 100 buttons 2\n");
  PngImage c;
  ASSERT_TRUE(ReadPng((out.path / "c.png").string(), &c));
  EXPECT_EQ(PixelAt(c, 0, 199), (std::array<uint8_t, 3>{0xAA, 0x00, 0x00}));

  // The space bar's click: one sound of 1300 Hz steps, logged and in the WAV.
  const std::string tones = ReadWholeFile(out.path / "tones.log");
  EXPECT_NE(tones.find(" 917 "), std::string::npos) << tones;
  const std::string wav = ReadWholeFile(out.path / "tones.wav");
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
}

TEST(ScriptHost, SameScriptGivesIdenticalOutputs) {
  TempDirectory first("script-1"), second("script-2");
  RunScript(kCheckScript, first.path, [] { RunHostCheck(); });
  // An earlier run's outputs in the directory must not leak into this one.
  WriteWholeFile(second.path / "tones.wav", "stale");
  WriteWholeFile(second.path / "lpt1.prn", "stale");
  RunScript(kCheckScript, second.path, [] { RunHostCheck(); });
  const auto a = FilesBelow(first.path), b = FilesBelow(second.path);
  EXPECT_EQ(a.size(), 6u);  // three screenshots, console.txt, tones.log, tones.wav
  EXPECT_EQ(a, b);
}

// At the WAV format's limit (made small here) tones.wav is closed valid,
// one line says so, and tones.log keeps every sound.
TEST(ScriptHost, ToneWavStopsCleanlyAtItsLimit) {
  TempDirectory out("script-wav-limit");
  ScriptHostOptions options;
  options.wavLimitBytes = 1000;
  // Five clicks a tick apart: the pause before the second passes the limit.
  const ScriptRun run = RunScript(
      "wait 3\nkey space\nwait 1\nkey space\nwait 1\nkey space\nwait 1\n"
      "key space\nwait 1\nkey space\nwait 1\n",
      out.path, [] { RunHostCheck(); }, options);
  EXPECT_EQ(run.status, 0);
  const std::string wav = ReadWholeFile(out.path / "tones.wav");
  ASSERT_EQ(wav.size(), 44u + 1000u);
  EXPECT_EQ(uint8_t(wav[40]) | uint8_t(wav[41]) << 8, 1000);
  EXPECT_EQ(uint8_t(wav[4]) | uint8_t(wav[5]) << 8, 36 + 1000);
  ASSERT_EQ(run.host->problems.size(), 1u);
  EXPECT_NE(run.host->problems[0].find("tones.wav is full"), std::string::npos) << run.host->problems[0];
  const std::string log = ReadWholeFile(out.path / "tones.log");
  size_t clickSegments = 0;
  for (size_t at = log.find(" 917 "); at != std::string::npos; at = log.find(" 917 ", at + 1))
    ++clickSegments;
  EXPECT_EQ(clickSegments, 5u * 30u);
}

TEST(ScriptHost, WaitsAdvanceTheVirtualClockByTicks) {
  TempDirectory out("script-clock");
  uint32_t before = 0, after = 0;
  RunScript("wait 36\nkey x\n", out.path, [&] {
    before = BiosTickCount();
    while (!BiosKeyWaiting()) {
    }
    after = BiosTickCount();
    ThrowExit(0);
  });
  // The key arrives 36 ticks (about two seconds) into the run, not earlier
  // and without the host sleeping for real.
  EXPECT_GE(after - before, 36u);
  EXPECT_LE(after - before, 37u);
}

TEST(ScriptHost, KeyWithOtherShiftStateWaitsForTheBuffer) {
  TempDirectory out("script-shift");
  std::vector<std::pair<uint16_t, uint8_t>> keys;
  RunScript("key a b Shift+c\n", out.path, [&] {
    while (keys.size() < 3) {
      if (!BiosKeyWaiting()) continue;
      // Flags are read while the key is still in the buffer, as a program
      // polling INT 16h would.
      const uint8_t flags = BiosShiftFlags();
      keys.push_back({BiosReadKey(), flags});
    }
    ThrowExit(0);
  });
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0], (std::pair<uint16_t, uint8_t>{0x1E61, 0x00}));
  EXPECT_EQ(keys[1], (std::pair<uint16_t, uint8_t>{0x3062, 0x00}));
  EXPECT_EQ(keys[2], (std::pair<uint16_t, uint8_t>{0x2E43, 0x02}));
}

TEST(ScriptHost, ProgramThatIgnoresTheEndIsGivenUpOn) {
  TempDirectory out("script-giveup");
  ScriptHostOptions options;
  options.quitGraceTicks = 5;
  options.outDirectory = out.path.string();
  std::string message, error;
  auto host = ScriptHost::Create("wait 2\n", options, &error);
  ASSERT_TRUE(host) << error;
  host->giveUp = [&](const std::string& why) { throw std::runtime_error(why); };
  machine::Machine m;
  InstallPlatform(&m, host.get(), out.path.string());
  uint32_t start = BiosTickCount(), end = 0;
  try {
    for (;;) {
      BiosKeyWaiting();  // never looks at the quit request
      end = BiosTickCount();
    }
  } catch (const std::runtime_error& e) {
    message = e.what();
  }
  UninstallPlatform();
  EXPECT_NE(message.find("did not stop"), std::string::npos) << message;
  // Two ticks of script and five of grace.
  EXPECT_GE(end - start, 6u);
  EXPECT_LE(end - start, 8u);
}

TEST(ScriptHost, CreateRefusesBadScriptsAndUnwritableOutputs) {
  TempDirectory out("script-bad");
  std::string error;
  ScriptHostOptions options;
  options.outDirectory = out.path.string();
  EXPECT_FALSE(ScriptHost::Create("key a\njump 3\n", options, &error));
  EXPECT_EQ(error, "line 2: unknown command \"jump\"");

  WriteWholeFile(out.path / "plain-file", "x");
  options.outDirectory = (out.path / "plain-file" / "sub").string();
  error.clear();
  EXPECT_FALSE(ScriptHost::Create("", options, &error));
  EXPECT_NE(error.find("cannot make the output directory"), std::string::npos) << error;
}

// The script is checked whole at the start and then read as it runs, from
// its file (or, for a pipe, from the text kept in memory).
TEST(ScriptHost, ScriptIsReadFromItsFileAsItRuns) {
  TempDirectory out("script-file");
  const fs::path file = out.path / "script.txt";
  WriteWholeFile(file, kCheckScript);
  ASSERT_TRUE(ScriptHost::ScriptFile(file.string()));
  EXPECT_FALSE(ScriptHost::ScriptFile((out.path / "none.txt").string()));
  ScriptRun run =
      RunScript(ScriptHost::ScriptFile(file.string()), out.path / "from-file", [] { RunHostCheck(); });
  EXPECT_TRUE(run.host->problems.empty());
  EXPECT_EQ(FilesBelow(out.path / "from-file").size(), 6u);

  const fs::path fifo = out.path / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << kCheckScript; });
  const ScriptHost::ScriptOpener piped = ScriptHost::ScriptFile(fifo.string());
  writer.join();
  ASSERT_TRUE(piped);
  RunScript(piped, out.path / "from-pipe", [] { RunHostCheck(); });
  EXPECT_EQ(FilesBelow(out.path / "from-pipe"), FilesBelow(out.path / "from-file"));

  // A script that turns wrong while it runs ends where it turned, told.
  std::string lines;
  for (int i = 0; i < 2000; ++i) lines += "move 1 1\n";
  WriteWholeFile(file, lines + "screenshot last.png\n");
  run = RunScript(ScriptHost::ScriptFile(file.string()), out.path / "changed", [&] {
    WriteWholeFile(file, std::string(lines.size(), '?'));
    RunHostCheck();
  });
  ASSERT_EQ(run.host->problems.size(), 1u);
  EXPECT_EQ(run.host->problems[0].rfind("the script changed while it ran: line ", 0), 0u)
      << run.host->problems[0];
  EXPECT_FALSE(fs::exists(out.path / "changed" / "last.png"));
}

TEST(ScriptHost, PrinterBytesGoToAFilePerPort) {
  TempDirectory out("script-printer");
  const fs::path own = out.path / "mine.prn";
  WriteWholeFile(own, "[kept]");
  auto run = [&](const fs::path& dir) {
    ScriptHostOptions options;
    options.outDirectory = dir.string();
    options.printerOutputs[1] = "append:" + own.string();
    std::string error;
    auto host = ScriptHost::Create("", options, &error);
    ASSERT_TRUE(host) << error;
    for (uint8_t c : std::string("AB\r\n")) EXPECT_TRUE(host->PrinterByte(0, c));
    EXPECT_TRUE(host->PrinterByte(1, 'L'));
    EXPECT_TRUE(host->PrinterJobFinished(1));
    EXPECT_TRUE(host->PrinterByte(3, 'Z'));
    host->Shutdown();  // ends the job left open
  };
  run(out.path);
  EXPECT_EQ(ReadWholeFile(out.path / "lpt1.prn"), "AB\r\n");
  EXPECT_EQ(ReadWholeFile(out.path / "com2.prn"), "Z");
  // A second run starts its own files afresh; a file the user named is
  // added to, as the window host does.
  run(out.path);
  EXPECT_EQ(ReadWholeFile(out.path / "lpt1.prn"), "AB\r\n");
  EXPECT_EQ(ReadWholeFile(own), "[kept]LL");
}

// Links left in the output directory under the names of its outputs are
// replaced, never written through.
TEST(ScriptHost, OutputsNeverFollowLinksInTheOutputDirectory) {
  TempDirectory out("script-links");
  const fs::path victim = out.path / "victim.txt";
  const fs::path dir = out.path / "out";
  fs::create_directories(dir);
  for (const char* name : {"a.png", "tones.log", "console.txt", "tones.wav", "lpt1.prn", "a.png.part"}) {
    fs::create_symlink(victim, dir / name);
  }
  WriteWholeFile(victim, "precious");
  RunScript(kCheckScript, dir, [] { RunHostCheck(); });
  EXPECT_EQ(ReadWholeFile(victim), "precious");
  for (const char* name : {"a.png", "tones.log", "console.txt", "tones.wav"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(fs::is_symlink(dir / name));
    EXPECT_TRUE(fs::is_regular_file(dir / name));
  }
  EXPECT_FALSE(fs::exists(dir / "a.png.part"));
}

TEST(ScriptHost, GamepadCommandsDriveTheGamePort) {
  TempDirectory out("script-gamepad");
  std::array<uint32_t, 4> ohms{};
  RunScript(
      "gamepad a 32767 -32768\ngamepad b 0 100\ngamepad press 1\nwait 1\ngamepad press 4\nwait 1\n"
      "gamepad release 1\nwait 1\nscreenshot after.png\n",
      out.path, [&] {
        // The host check shows each change of the buttons; the stick
        // positions are read off the port's resistances.
        try {
          RunHostCheck();
        } catch (const Exited&) {
        }
        for (int axis = 0; axis < 4; ++axis) ohms[size_t(axis)] = CurrentMachine().gamePort.Axis(axis);
        ThrowExit(0);
      });
  EXPECT_EQ(ReadWholeFile(out.path / "console.txt"),
            "00|joystick buttons 1\n00|joystick buttons 9\n00|joystick buttons 8\n");
  EXPECT_EQ(ohms, (std::array<uint32_t, 4>{
                      machine::GamePort::OhmsForPosition(32767), machine::GamePort::OhmsForPosition(-32768),
                      machine::GamePort::OhmsForPosition(0), machine::GamePort::OhmsForPosition(100)}));
  EXPECT_EQ(ohms[0], machine::GamePort::kMaxOhms);
  EXPECT_EQ(ohms[1], 0u);
}

TEST(ScriptHost, JoysticksThatTheScriptUses) {
  struct UseCase {
    const char* script;
    bool a, b;
  };
  const UseCase cases[] = {
      {"key a\n", false, false},
      {"gamepad a 0 0\n", true, false},
      {"gamepad press 2\n", true, false},
      {"gamepad press 3\n", false, true},
      {"gamepad b 1 1\ngamepad release 1\n", true, true},
  };
  TempDirectory out("script-sticks");
  ScriptHostOptions options;
  options.outDirectory = out.path.string();
  for (const UseCase& c : cases) {
    std::string error;
    auto host = ScriptHost::Create(c.script, options, &error);
    ASSERT_TRUE(host) << error;
    EXPECT_EQ(host->UsesJoystick(0), c.a) << c.script;
    EXPECT_EQ(host->UsesJoystick(1), c.b) << c.script;
  }
}
