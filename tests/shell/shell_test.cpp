// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up pieces, the options file, the title pages and the fatal messages.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/bios_video.h"
#include "platform/memory.h"
#include "platform/platform_context.h"
#include "resources/diagnostics.h"
#include "resources/memory_blocks.h"
#include "resources/program_options.h"
#include "shell/startup.h"
#include "shell/title_pages.h"
#include "sound/speaker.h"
#include "support/test_platform.h"

namespace {

class ShellTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    BiosSetVideoMode(0x01);
    // A program that waits for a key nobody types would hang the test.
    host.onWait = [this](machine::Machine&) {
      if (++waits > 100000) throw std::runtime_error("waited for a key that never came");
    };
  }
  // A row of the 40-column text screen.
  std::string ScreenRow(int row) {
    std::string s;
    for (int c = 0; c < 40; ++c) s += char(PeekByte(0xB800, uint16_t(row * 80 + c * 2)));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  std::string ConsoleRow(int row) {
    std::string s;
    for (int c = 0; c < 80; ++c) s += char(PeekByte(0xB000, uint16_t(row * 160 + c * 2)));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  int waits = 0;
};

using Flags =
    std::vector<int16_t>;  // offerMcga, offerSideways, deluxe, descriptions, fatPointer, demoMode, recordMode
Flags FlagsNow() {
  const ProgramOptions& o = programOptions;
  return {o.offerMcga, o.offerSideways, o.deluxe, o.descriptions, o.fatPointer, o.demoMode, o.recordMode};
}

TEST_F(ShellTest, OptionsFileSetsItsSwitches) {
  struct Case {
    const char* what;
    std::string text;  // nullptr-like: "<none>" writes no file
    Flags flags;
  } cases[] = {
      {"every switch, any case",
       "/vga\r\n/Sdw\r\n/FAT\r\n/demo\r\n/RECORD\r\n/END\r\n",
       {1, 1, 0, 0, 1, 1, 1}},
      {"/DLX sets descriptions too", "/DLX\r\n/END\r\n", {0, 0, 1, 1, 0, 0, 0}},
      {"/DSC alone", "/DSC\r\n/END\r\n", {0, 0, 0, 1, 0, 0, 0}},
      {"nothing after /END", "/VGA\r\n/end\r\n/FAT\r\n", {1, 0, 0, 0, 0, 0, 0}},
      {"unknown lines and spaces ignored",
       "hello\r\n /VGA\r\n/VGAX\r\n/SDW\r\n/END\r\n",
       {0, 1, 0, 0, 0, 0, 0}},
      // LF alone ends a line as well: the last character of the switch stays.
      {"LF line ends", "/VGA\n/FAT\n/END\n/SDW\n", {1, 0, 0, 0, 1, 0, 0}},
      {"no /END: read to the end", "/VGA\r\n/DSC", {1, 0, 0, 1, 0, 0, 0}},
      {"a line of more than 78 characters comes in pieces",
       std::string(78, 'x') + "/FAT\r\n/END\r\n",
       {0, 0, 0, 0, 1, 0, 0}},
      {"an empty file", "", {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    programOptions = {};
    WriteBookFile("options.txt", c.text);
    ReadOptionsFile("options.txt");
    EXPECT_EQ(FlagsNow(), c.flags);
  }
  // A missing file leaves the switches as they are and reads nothing.
  programOptions = {};
  programOptions.fatPointer = 1;
  ReadOptionsFile("none.txt");
  EXPECT_EQ(FlagsNow(), (Flags{0, 0, 0, 0, 1, 0, 0}));
  // Every pass clears the five switches it reads again, not the two others.
  programOptions = {1, 1, 1, 1, 1, 1, 1};
  ClearStartupSwitches();
  EXPECT_EQ(FlagsNow(), (Flags{0, 0, 0, 0, 0, 1, 1}));
}

TEST_F(ShellTest, CommandLineNamesReplaceTheDefaultsInOrder) {
  const std::string longName(40, 'n');
  struct Case {
    std::vector<const char*> arguments;
    std::vector<std::string> names;
  } cases[] = {
      {{"tintamo"}, {"title.txt", "kidsbook.txt", "options.txt", "parm.dat"}},
      {{"tintamo", "t.txt", "book.txt"}, {"t.txt", "book.txt", "options.txt", "parm.dat"}},
      {{"tintamo", "a", "b", "c", "d", "e"}, {"a", "b", "c", "d"}},
      {{"tintamo", longName.c_str()}, {std::string(31, 'n'), "kidsbook.txt", "options.txt", "parm.dat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.size());
    TakeFileNames(int(c.arguments.size()), c.arguments.data());
    const StartupFileNames& n = startupFileNames;
    EXPECT_EQ((std::vector<std::string>{n.titleFileName, n.pictureListFileName, n.optionsFileName,
                                        n.setupFileName}),
              c.names);
  }
}

TEST_F(ShellTest, TitlePagesWaitForReturnBetweenPages) {
  WriteBookFile("title.txt", "Hello~World|never shown");
  std::vector<std::string> shownAtWait;
  host.onWait = [&](machine::Machine&) {
    if (++waits > 100000) throw std::runtime_error("waited for a key that never came");
    if (shownAtWait.empty() || shownAtWait.back() != ScreenRow(0)) shownAtWait.push_back(ScreenRow(0));
    if (host.pendingKeys.empty() && machine->keyboard.Empty()) {
      // Each page gets a wrong key first, then Return.
      host.TypeKey('x', 0x2D);
      host.TypeKey('\r', 0x1C);
    }
  };
  ShowTitlePages("title.txt");
  const size_t sounds = host.sounds.size();
  PlayErrorTone();
  const size_t oneTone = host.sounds.size() - sounds;
  EXPECT_EQ(shownAtWait, (std::vector<std::string>{"Hello", "World"}));
  EXPECT_EQ(ScreenRow(0), "World") << "the second page did not start on a clear screen";
  EXPECT_EQ(sounds, 2 * oneTone) << "each wrong key sounds the error tone";
  EXPECT_EQ(machine->video.Mode(), 0x01);
}

TEST_F(ShellTest, TitlePagesEndingWithoutAWait) {
  struct Case {
    const char* what;
    std::string text;
    int keysRead;  // of two typed keys
    std::string shown;
  } cases[] = {
      {"^ leaves at once", "Hi^more", 0, "Hi"},
      // A text without a closing marker ends as if it had "|", and nothing
      // beyond its end is shown.
      {"no marker", "Hi", 1, "Hi"},
      {"an early Return skips the wait", "One~Two^", 1, "Two"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBookFile("title.txt", c.text);
    machine->keyboard.Push('\r', 0x1C);
    machine->keyboard.Push('\r', 0x1C);
    ShowTitlePages("title.txt");
    EXPECT_EQ(ScreenRow(0), c.shown);
    EXPECT_EQ(int(2 - machine->keyboard.Size()), c.keysRead);
    while (!machine->keyboard.Empty()) machine->keyboard.Pop();
  }
}

TEST_F(ShellTest, ClosingTheWindowOnATitlePageEndsTheProgram) {
  WriteBookFile("title.txt", "Hello|");
  SetQuitHandler(&EndForHost);  // as start-up installs it
  host.quit = true;
  int status = -1;
  try {
    ShowTitlePages("title.txt");
  } catch (const ProgramExited& e) {
    status = e.status;
  }
  EXPECT_EQ(status, 0);
}

// An extended key is two codes, its 0 and its scan code, and so two error
// tones, both before the page waits for the next key.
TEST_F(ShellTest, ExtendedKeyOnATitlePageSoundsTwoErrorTonesAtOnce) {
  WriteBookFile("title.txt", "Hello|");
  host.TypeKey(0, 0x3F);  // F5
  // The error tone is a run of sounds from 4000 Hz up; each starts one.
  auto errorTones = [&] {
    int tones = 0;
    for (const std::vector<ToneSegment>& sound : host.sounds)
      tones += !sound.empty() && sound[0].divisor == 1193182 / 4000;
    return tones;
  };
  int tonesBeforeTheNextKey = -1;
  host.onWait = [&](machine::Machine& m) {
    if (!m.keyboard.Empty() || !host.pendingKeys.empty() || tonesBeforeTheNextKey >= 0) return;
    tonesBeforeTheNextKey = errorTones();
    host.TypeKey(13, 0x1C);
  };
  ShowTitlePages("title.txt");
  EXPECT_EQ(tonesBeforeTheNextKey, 2);
}

// Each fatal message: its text and channel, whether it waits for a key, and
// the exit status.
TEST_F(ShellTest, FatalMessages) {
  struct Case {
    const char* what;
    std::function<void()> fatal;
    std::string screen;   // standard output, first row of the text screen
    std::string console;  // the diagnostic console's first row
    bool waits;
    int status;
  } cases[] = {
      {"undo area", [] { FatalUndoAreaMemory(); }, "tintamo-mymalloc-undoarea", "", false, 1},
      {"open", [] { FatalFileOpen("CAT.4pa"); }, "CAT.4pa-open-", "", true, 1},
      {"length", [] { FatalFileLength("big.txt"); }, "big.txt-length-", "", true, 1},
      {"near memory", [] { FatalNearMemory("x.8pa"); }, "x.8pa-mymalloc-", "", true, 1},
      {"archive missing", [] { FatalArchiveNotFound("book.cmb"); }, "", "book.cmb-file not found", false, 1},
      {"member missing", [] { FatalNotInArchive("book.cmb", "CAT.4PA"); }, "",
       "book.cmb-CAT.4PA-file not in combine", false, 1},
      {"demo missing", [] { FatalDemoNotFound("demo\\CAT.dem"); }, "demo\\CAT.dem-file not found", "", true,
       1},
      {"demo length", [] { FatalDemoLength("demo\\CAT.dem"); }, "demo\\CAT.dem-length error", "", true, 1},
      {"demo far memory", [] { FatalDemoFarMemory("demo\\CAT.dem"); }, "demo\\CAT.dem-farmalloc error", "",
       true, 1},
      {"far memory", [] { FatalFarMemory(); }, "farmalloc error", "", true, 1},
      {"run lists", [] { FatalRunListMemory(0x4800, 0x1234); }, "pacaddr: out of memory 4800 - 1234", "",
       true, 0},
      {"fill stack", [] { FatalFillStackOverflow(); }, "fstack overflow!", "", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BiosSetVideoMode(0x01);
    ResetDiagnosticConsole();
    host.TypeKey('q', 0x10);
    int status = -1;
    try {
      c.fatal();
    } catch (const ProgramExited& e) {
      status = e.status;
    }
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(ScreenRow(0), c.screen);
    if (!c.console.empty()) {
      EXPECT_EQ(ConsoleRow(0), c.console);
    }
    // A message that waits has taken the key; one that does not left it.
    host.Pump(*machine);
    EXPECT_EQ(machine->keyboard.Empty(), c.waits);
    while (!machine->keyboard.Empty()) machine->keyboard.Pop();
    host.pendingKeys.clear();
  }
}

TEST_F(ShellTest, StartupEscapeThrowsOtherKeysAway) {
  machine->keyboard.Push('a', 0x1E);
  machine->keyboard.Push(0, 0x3B);  // F1
  PollStartupEscape();
  EXPECT_TRUE(machine->keyboard.Empty());
}

}  // namespace
