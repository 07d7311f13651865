// SPDX-License-Identifier: GPL-3.0-or-later
// The classroom's settings: config files and their mistakes, the grown-up
// gate, a child's own book, and each lock tried on the running program as
// a child and as a teacher would.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "host/common/access_layer.h"
#include "host/common/book_location.h"
#include "host/common/grownup_gate.h"
#include "host/common/pc_input.h"
#include "host/common/teacher_config.h"
#include "host/files/png_file.h"
#include "hosts/book_runs.h"
#include "platform/machine/machine.h"

namespace fs = std::filesystem;

namespace {

// Each text is applied to fresh default settings. A line with a mistake gives one warning that
// names the source and line, and the other lines still count.
TEST(TeacherConfig, SettingsAndTheirMistakes) {
  struct Case {
    const char* text;
    const char* warningHas;  // "" when no warning
    bool kiosk, locked, noPrint;
    int printLimit;
    uint64_t delayMicros, dwellMicros;
  };
  // Seconds become micros, so "print-delay 2.5" is 2'500'000. In the case with two print limits,
  // the refused -1 leaves the 5 from the line before in force.
  const Case cases[] = {
      {"kiosk\nsettings-locked   # for class 2\n\nno-print\n", "", true, true, true, 0, 0, 0},
      {"print-limit 10\nprint-delay 2.5\ndwell 1\n", "", false, false, false, 10, 2'500'000, 1'000'000},
      {"kiosk no\n", "", false, false, false, 0, 0, 0},
      {"kiosk\ncolours 3\n", "cfg:2: unknown setting \"colours\"", true, false, false, 0, 0, 0},
      {"print-limit lots\n", "cfg:1: print-limit takes", false, false, false, 0, 0, 0},
      {"print-limit 5\nprint-limit -1\n", "the default is kept", false, false, false, 5, 0, 0},
      {"kiosk maybe\n", "cfg:1: kiosk takes nothing, yes or no", false, false, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    HostSettings s;
    std::vector<std::string> warnings;
    ApplyConfigText(c.text, "cfg", &s, &warnings);
    if (*c.warningHas) {
      ASSERT_EQ(warnings.size(), 1u) << c.text;
      EXPECT_NE(warnings[0].find(c.warningHas), std::string::npos) << warnings[0];
    } else {
      // The streamed message is evaluated only when the check fails, and then there is a first
      // warning to read.
      EXPECT_TRUE(warnings.empty()) << c.text << warnings[0];
    }
    EXPECT_EQ(s.teacher.kiosk, c.kiosk) << c.text;
    EXPECT_EQ(s.teacher.settingsLocked, c.locked) << c.text;
    EXPECT_EQ(s.teacher.noPrint, c.noPrint) << c.text;
    EXPECT_EQ(s.teacher.printLimitPerHour, c.printLimit) << c.text;
    EXPECT_EQ(s.teacher.printDelayMicros, c.delayMicros) << c.text;
    EXPECT_EQ(s.access.dwellMicros, c.dwellMicros) << c.text;
  }
}

TEST(TeacherConfig, AFileOthersMayChangeIsNotRead) {
  const fs::path dir = FreshTempDirectory("config");
  const fs::path file = dir / "config";
  WriteWholeFile(file, "kiosk\n");
  // The mode is set outright, so the umask has no say. At 0644 the file is read and kiosk comes
  // on; at 0666 anyone may write to it, so it is left unread with one warning.
  for (const bool open : {false, true}) {
    ::chmod(file.c_str(), open ? 0666 : 0644);
    HostSettings s;
    std::vector<std::string> warnings;
    ApplyConfigFile(file.string(), &s, &warnings);
    EXPECT_EQ(s.teacher.kiosk, !open);
    EXPECT_EQ(warnings.size(), open ? 1u : 0u);
  }
  // A file that does not exist is no mistake and gives no warning.
  HostSettings s;
  std::vector<std::string> warnings;
  ApplyConfigFile((dir / "absent").string(), &s, &warnings);
  EXPECT_TRUE(warnings.empty());
  fs::remove_all(dir);
}

TEST(TeacherConfig, WhereTheFilesAre) {
  EXPECT_EQ(ConfigFilePaths("/x", "/home/a"),
            (std::vector<std::string>{"/etc/tintamo/config", "/x/tintamo/config"}));
  // A relative XDG_CONFIG_HOME is not taken.
  EXPECT_EQ(ConfigFilePaths("rel", "/home/a"),
            (std::vector<std::string>{"/etc/tintamo/config", "/home/a/.config/tintamo/config"}));
}

TEST(GrownUpGate, HoldOrTheSumLetsThrough) {
  GrownUpGate g;
  // With true as the last argument the hold counts from the opening itself, so it passes at
  // exactly kHoldMicros and not one micro sooner.
  g.Open(0, 1, true);
  EXPECT_EQ(g.Update(GrownUpGate::kHoldMicros - 1), GrownUpGate::Result::kWaiting);
  EXPECT_EQ(g.Update(GrownUpGate::kHoldMicros), GrownUpGate::Result::kPassed);
  EXPECT_FALSE(g.open());

  // Let go early: the hold starts again at the next press.
  g.Open(0, 2, true);
  g.Hold(false, 2'000'000);
  g.Hold(true, 2'500'000);
  // Counted from the second press at 2'500'000, only 2.5 seconds have been held here and 3 seconds
  // at the next check. Had the first press still counted, this one would pass.
  EXPECT_EQ(g.Update(5'000'000), GrownUpGate::Result::kWaiting);
  EXPECT_EQ(g.Update(5'500'000), GrownUpGate::Result::kPassed);

  // Without a hold, the answer is typed digit by digit and Enter hands it in. The result shows at
  // the next Update.
  g.Open(0, 3, false);
  for (char c : std::to_string(g.answer())) g.Typed(c, 10);
  g.Typed('\r', 20);
  EXPECT_EQ(g.Update(30), GrownUpGate::Result::kPassed);
}

TEST(GrownUpGate, AWrongAnswerAnotherKeyOrWaitingRefuses) {
  struct Case {
    const char* name;
    std::string typed;
    uint64_t at;
  };
  // Gates opened with the same arguments ask the same sum, so one more than the probe's answer is
  // wrong for each gate below.
  GrownUpGate probe;
  probe.Open(0, 4, false);
  const std::string wrong = std::to_string(probe.answer() + 1);
  // The first two are judged after 10 micros, so what was typed refuses them; only the last runs
  // into the time limit.
  const Case cases[] = {
      {"wrong", wrong + "\r", 10}, {"a letter", "a", 10}, {"nothing", "", GrownUpGate::kGiveUpMicros}};
  for (const Case& c : cases) {
    GrownUpGate g;
    g.Open(0, 4, false);
    for (char ch : c.typed) g.Typed(ch, 5);
    EXPECT_EQ(g.Update(c.at), GrownUpGate::Result::kRefused) << c.name;
  }
  // Sums differ from gate to gate.
  GrownUpGate other;
  other.Open(0, 5, false);
  EXPECT_NE(other.Lines()[2], probe.Lines()[2]);
}

TEST(GrownUpGate, EscHeldThroughTheGateReachesTheProgramOnce) {
  // The window's key repeat goes on while Esc is held past the gate: only
  // the one Esc the gate lets through may reach the program.
  machine::Machine m;
  PcInput input;
  AccessLayer access;
  HostSettings settings;
  settings.teacher.settingsLocked = true;
  access.Configure(settings, "");
  // A true result means the key was kept from the program. This first press opens the gate and
  // starts the hold in one go.
  EXPECT_TRUE(access.FilterKey(m, PcKey::kEsc, 27, 0, true, false, 0));
  EXPECT_TRUE(access.gateOpen());
  // Repeats every 30 ms, stopping short of the full hold: each is swallowed, and none may reach
  // the keyboard buffer.
  for (uint64_t t = 30'000; t < GrownUpGate::kHoldMicros; t += 30'000) {
    EXPECT_TRUE(access.FilterKey(m, PcKey::kEsc, 27, 0, true, true, t));
    access.Update(m, input, t);
  }
  EXPECT_TRUE(m.keyboard.Empty());
  // The hold is now complete, so Update closes the gate and puts the one Esc into the buffer
  // itself.
  access.Update(m, input, GrownUpGate::kHoldMicros);
  EXPECT_FALSE(access.gateOpen());
  EXPECT_EQ(m.keyboard.Size(), 1u);
  // Esc is still down from before. Its repeats and its release must be swallowed as well, or the
  // program would get a second Esc or the gate would open again.
  EXPECT_TRUE(access.FilterKey(m, PcKey::kEsc, 27, 0, true, true, GrownUpGate::kHoldMicros + 30'000));
  EXPECT_TRUE(access.FilterKey(m, PcKey::kEsc, 27, 0, false, false, GrownUpGate::kHoldMicros + 60'000));
  EXPECT_FALSE(access.gateOpen());
  EXPECT_EQ(m.keyboard.Size(), 1u);
}

// The name becomes a folder name, so separators, a leading space and a dot in any place are
// refused. Inner spaces and letters beyond ASCII are fine.
TEST(ChildBook, NamesThatStayInTheDataFolder) {
  for (const char* good : {"Ada", "Ben 2", "mia-rose_K", "Zoë"}) EXPECT_TRUE(SafeChildName(good)) << good;
  for (const char* bad : {"", "..", ".hidden", "a/b", "../../etc", " lead", "a.b", "x\\y",
                          "a name far longer than thirty-two characters"})
    EXPECT_FALSE(SafeChildName(bad)) << bad;
}

TEST(ChildBook, EachChildHasACopyOfTheirOwn) {
  if (!BookRunsPossible()) GTEST_SKIP() << "not built";
  const fs::path dir = FreshTempDirectory("child");
  BookSearch search;
  search.xdgDataHome = (dir / "data").string();
  search.builtBook = kDefaultBook.string();
  std::string error;
  search.child = "Ada";
  const std::string ada = FindBookDirectory(search, &error);
  EXPECT_EQ(ada, (dir / "data" / "tintamo" / "children" / "Ada" / "book").string()) << error;
  EXPECT_TRUE(fs::exists(fs::path(ada) / "kidsbook.txt"));
  // Taken as a path, this name would climb out of the children folder to tintamo/Ada. It must give
  // an empty path and an error naming the option, and create nothing there.
  search.child = "../Ada";
  EXPECT_EQ(FindBookDirectory(search, &error), "");
  EXPECT_NE(error.find("--child"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "data" / "tintamo" / "Ada"));
  fs::remove_all(dir);
}

// Whether the screenshot shows the setup program: white text on black,
// where the drawing screen has its paper.
bool ShowsSetup(const fs::path& png) {
  PngImage image;
  // A picture that cannot be read, or is not three bytes a pixel, counts as not showing the setup.
  if (!ReadPng(png.string(), &image) || image.channels != 3) return false;
  size_t black = 0, all = 0;
  // The picture must be at least 300 by 164 pixels, as the loops do not check its size.
  for (int y = 24; y < 164; ++y)
    for (int x = 20; x < 300; ++x, ++all) {
      const uint8_t* p = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 3];
      black += p[0] < 16 && p[1] < 16 && p[2] < 16;
    }
  // The area is 280 by 140, or 39200 pixels, so more than 33320 must be nearly black. The rest
  // leaves room for the text.
  return black * 100 > all * 85;
}

// --- Each lock on the running program ----------------------------------------

struct LockCase {
  const char* name;
  const char* options;
  std::string script;  // after the drawing screen
  // What must hold afterwards: the setup's menu shows (Esc got through),
  // the program ended before the script did, print jobs made.
  bool settingsShown;
  bool endedEarly;
  int printJobs;
};

// One print takes 202 ticks, about 11 seconds at 18.2 a second. Two in a row therefore fall well
// within a 60 second print delay.
const std::string kPrint = "key Alt+P\nwait 2\nkey y\nwait 200\n";
// Sixty ticks are about 3.3 seconds, longer than the gate's hold, so this passes where a tap does
// not.
const std::string kHoldEsc = "key-down Esc\nwait 60\nkey-up Esc\nwait 30\n";

TEST(TeacherLocks, AsAChildAndAsATeacherWouldTryThem) {
  if (!BookRunsPossible()) GTEST_SKIP() << "not built";
  // The kiosk cases press y after Stop to answer a question that appears only if Stop got through.
  // In the case that locks again, the settings are left before the last Esc, which must meet a new
  // gate.
  const LockCase cases[] = {
      {"Esc unlocked", "", "key Esc\nwait 30\n", true, false, 0},
      {"Esc locked, a child taps it", "--settings-locked", "key Esc\nwait 30\n", false, false, 0},
      {"Esc locked, a child guesses", "--settings-locked",
       "key Esc\nwait 3\ntype \"7\"\nkey Enter\nwait 30\n", false, false, 0},
      {"Esc locked, a teacher holds it", "--settings-locked", kHoldEsc, true, false, 0},
      {"Esc locked again after the settings", "--settings-locked",
       kHoldEsc + "key 6\nwait 5\nkey Enter\nwait 60\nkey Esc\nwait 30\n", false, false, 0},
      {"kiosk: Stop clicked", "--kiosk", "click 211 13\nwait 60\nkey y\nwait 60\n", false, false, 0},
      {"kiosk: Stop held by a teacher", "--kiosk",
       "move 211 13\npress\nwait 60\nrelease\nwait 30\nkey y\nwait 60\n", false, true, 0},
      {"kiosk: the window closed", "--kiosk", "quit\nwait 60\n", false, false, 0},
      {"kiosk: closed, then the gate held", "--kiosk", "quit\nwait 3\n" + kHoldEsc, false, true, 0},
      {"printing", "", kPrint + kPrint, false, false, 2},
      {"no-print", "--no-print", kPrint + "click 100 13\nwait 2\nkey y\nwait 200\n", false, false, 0},
      {"print-limit 1", "--print-limit 1", kPrint + kPrint, false, false, 1},
      {"print-delay 60", "--print-delay 60", kPrint + kPrint, false, false, 1},
  };
  for (const LockCase& c : cases) {
    const fs::path dir = FreshTempDirectory("locks");
    BookIn(dir / "book");
    // The screenshot comes last and doubles as the sign that the program was still running; the
    // short wait lets it be written before the end.
    const std::string script =
        std::string(kToDrawingScreen) + c.script + "screenshot after.png\nwait 2\nend\n";
    // A run that ends early must also exit with 0, so the status alone cannot tell the two apart.
    const int status = RunBook(dir, std::string(c.options) + " --book book --printer file:jobs", script);
    EXPECT_EQ(status, 0) << c.name << ": " << ReadWholeFile(dir / "said.txt");
    const bool ended = !fs::exists(dir / "out" / "after.png");
    EXPECT_EQ(ended, c.endedEarly) << c.name;
    // Without a screenshot there is nothing to look at, so settingsShown is not checked for runs
    // that ended early.
    if (!ended) {
      EXPECT_EQ(ShowsSetup(dir / "out" / "after.png"), c.settingsShown) << c.name;
    }
    int jobs = 0;
    // A run that printed nothing may have no jobs folder, and listing a missing one would throw.
    if (fs::exists(dir / "jobs"))
      for (const auto& e : fs::directory_iterator(dir / "jobs")) jobs += e.is_regular_file();
    EXPECT_EQ(jobs, c.printJobs) << c.name;
    // HasFailure covers the whole test, so after one failed case the folders of the later cases
    // are kept too.
    if (!HasFailure()) fs::remove_all(dir);
  }
}

}  // namespace
