// SPDX-License-Identifier: GPL-3.0-or-later
// Switch scanning, dwell and their timing: the scanner and the dwell clock
// alone, then whole runs of the default book where one switch colours what
// the mouse colours, in every display mode.
#include <gtest/gtest.h>

#include "host/common/dwell_clicker.h"
#include "host/common/scan_targets.h"
#include "host/common/switch_scanner.h"
#include "hosts/book_runs.h"

namespace fs = std::filesystem;

namespace {

struct DwellCase {
  const char* name;
  // The pointer's places over time: x, y, micros.
  std::vector<std::array<int, 3>> path;
  std::vector<int> pressesAt;  // the micros of the observations that press
};

TEST(Dwell, PressesOnceWhereThePointerRests) {
  const DwellCase cases[] = {
      {"rest long enough",
       {{10, 10, 0}, {10, 10, 999'999}, {10, 10, 1'000'000}, {10, 10, 3'000'000}},
       {1'000'000}},
      {"a tremble within the radius still rests",
       {{10, 10, 0}, {12, 8, 500'000}, {13, 13, 1'000'000}},
       {1'000'000}},
      {"moving away starts again",
       {{10, 10, 0}, {14, 10, 600'000}, {14, 10, 1'200'000}, {14, 10, 1'600'000}},
       {1'600'000}},
      {"after a press only a move re-arms",
       {{10, 10, 0}, {10, 10, 1'000'000}, {30, 30, 1'100'000}, {30, 30, 2'100'000}},
       {1'000'000, 2'100'000}},
  };
  for (const DwellCase& c : cases) {
    DwellClicker dwell;
    dwell.SetDwellMicros(1'000'000);
    std::vector<int> presses;
    dwell.Observe(0, 0, 0);  // where the pointer starts
    for (const auto& [x, y, t] : c.path)
      if (dwell.Observe(x, y, uint64_t(t))) presses.push_back(t);
    EXPECT_EQ(presses, c.pressesAt) << c.name;
  }
}

TEST(Dwell, CountdownRunsFromZeroToOneAndIsOffWithoutDwell) {
  DwellClicker dwell;
  EXPECT_FALSE(dwell.Observe(5, 5, 0));
  EXPECT_LT(dwell.Progress(0), 0);
  dwell.SetDwellMicros(2'000'000);
  dwell.Observe(5, 5, 0);
  EXPECT_LT(dwell.Progress(500'000), 0);  // the start is no rest
  dwell.Observe(5, 5, 1'000'000);
  EXPECT_LT(dwell.Progress(1'000'000), 0);
  dwell.Observe(50, 50, 1'000'000);
  EXPECT_DOUBLE_EQ(dwell.Progress(2'000'000), 0.5);
  EXPECT_EQ(dwell.DueMicros(), 3'000'000u);
  EXPECT_TRUE(dwell.Observe(50, 50, 3'000'000));
  EXPECT_LT(dwell.Progress(3'000'000), 0);  // pressed: no ring
}

TEST(Scanner, ScanStepsByItselfAndAPressChooses) {
  SwitchScanner s;
  s.Configure(SwitchScanner::Mode::kScan, 1'000'000);
  s.SetCount(3, 0, 0);
  EXPECT_FALSE(s.Advance(999'999));
  EXPECT_TRUE(s.Advance(1'000'000));
  EXPECT_EQ(s.current(), 1);
  EXPECT_FALSE(s.Switch(0, true, 1'100'000));
  EXPECT_EQ(s.Switch(0, false, 1'200'000), std::optional<int>(1));
  s.Advance(2'000'000);
  s.Advance(3'000'000);
  EXPECT_EQ(s.current(), 0);  // round again after the last
}

TEST(Scanner, StepModeWaitsAndTheSecondSwitchOrALongPressSteps) {
  SwitchScanner s;
  s.Configure(SwitchScanner::Mode::kStep, 1'000'000);
  s.SetCount(4, 0, 0);
  EXPECT_FALSE(s.Advance(10'000'000));
  s.Switch(1, true, 10'000'000);
  EXPECT_EQ(s.current(), 1);
  // Held: steps at the long press and every long press after, and its
  // release chooses nothing.
  s.Switch(0, true, 11'000'000);
  EXPECT_TRUE(s.Advance(11'000'000 + SwitchScanner::kLongPressMicros));
  EXPECT_TRUE(s.Advance(11'000'000 + 2 * SwitchScanner::kLongPressMicros));
  EXPECT_EQ(s.current(), 3);
  EXPECT_FALSE(s.Switch(0, false, 13'000'000));
  EXPECT_EQ(s.current(), 3);
}

// --- Whole runs ------------------------------------------------------------

struct Fill {
  int colourCell;  // palette cell in scanning order (0..15)
  int region;      // region number in reading order
};

TEST(SwitchScanningRun, SwitchesColourAWholePictureAsTheMouseDoes) {
  if (!BookRunsPossible()) GTEST_SKIP() << "not built";
  const std::vector<PictureRegions> pictures = LoadBookPictures(kDefaultBook.string());
  const auto house = std::find_if(pictures.begin(), pictures.end(),
                                  [](const PictureRegions& p) { return p.name == "HOUSE.8pa"; });
  ASSERT_NE(house, pictures.end());
  const int regions = int(house->regions.size());
  ASSERT_GT(regions, 6);
  const std::vector<ScanTarget> palette = PaletteTargets();
  // The whole picture: every region, the colours in turn.
  std::vector<Fill> fills;
  for (int r = 0; r < regions; ++r) fills.push_back({(r * 5) % 16, r});

  for (const char* mode : {"cga", "tandy", "ega", "vga"}) {
    const fs::path dir = FreshTempDirectory("switch");
    const fs::path switched = BookIn(dir / "s" / "book"), moused = BookIn(dir / "m" / "book");
    // Step to the colour, choose it (the scan starts again at the first
    // region), step to the region, choose it. The first fill steps with
    // the one switch held (a long press), the others with the second.
    std::string steps = kToDrawingScreen, clicks = kToDrawingScreen;
    int at = 0;  // the highlight: after a region it goes on to the next
    for (const Fill& f : fills) {
      const std::string step =
          f.region == 0 ? "switch press\nwait 13\nswitch release\nwait 1\n" : "switch tap 2\nwait 1\n";
      for (int i = at; i < regions + f.colourCell; ++i) steps += step;
      steps += "switch tap\nwait 10\n";
      for (int i = 0; i < f.region; ++i) steps += step;
      steps += "switch tap\nwait 40\n";
      at = f.region + 1;
      // The mouse fills the same region from another of its pixels: its
      // last row's last pixel.
      const ScanTarget& cell = palette[size_t(f.colourCell)];
      const OverlaySpan& last = house->regions[size_t(f.region)].spans.back();
      clicks += "click " + std::to_string(cell.pressX) + " " + std::to_string(cell.pressY) + "\nwait 10\n";
      clicks += "click " + std::to_string(last.x2) + " " + std::to_string(last.y) + "\nwait 40\n";
    }
    steps += "end\n", clicks += "end\n";
    const std::string machine = std::string("--machine ") + mode;
    ASSERT_EQ(RunBook(dir / "s", machine + " --switch step --book book", steps), 0) << mode;
    ASSERT_EQ(RunBook(dir / "m", machine + " --book book", clicks), 0) << mode;
    const std::string a = ReadWholeFile(switched / "pictures" / "HOUSE.8pa");
    EXPECT_TRUE(a == ReadWholeFile(moused / "pictures" / "HOUSE.8pa"))
        << mode << ": the colour tables differ, in " << dir;
    EXPECT_NE(a, ReadWholeFile(kDefaultBook / "pictures" / "HOUSE.8pa")) << mode << ": nothing was filled";
    if (!HasFailure()) fs::remove_all(dir);
  }
}

TEST(DwellRun, ARestLongEnoughPressesAsAClickDoes) {
  if (!BookRunsPossible()) GTEST_SKIP() << "not built";
  const std::vector<PictureRegions> pictures = LoadBookPictures(kDefaultBook.string());
  const auto house = std::find_if(pictures.begin(), pictures.end(),
                                  [](const PictureRegions& p) { return p.name == "HOUSE.8pa"; });
  ASSERT_NE(house, pictures.end());
  const ScanTarget cell = PaletteTargets()[5];
  const ScanTarget& region = house->regions[2];
  const std::string at = std::to_string(cell.pressX) + " " + std::to_string(cell.pressY);
  const std::string there = std::to_string(region.pressX) + " " + std::to_string(region.pressY);
  const fs::path dir = FreshTempDirectory("dwell");
  ASSERT_EQ(RunBook(BookIn(dir / "m" / "book").parent_path(), "--book book",
                    std::string(kToDrawingScreen) + "click " + at + "\nwait 10\nclick " + there +
                        "\nwait 40\nend\n"),
            0);
  const std::string clicked = ReadWholeFile(dir / "m" / "book" / "pictures" / "HOUSE.8pa");
  const std::string untouched = ReadWholeFile(kDefaultBook / "pictures" / "HOUSE.8pa");
  // A dwell of one second is 18.2 ticks: the colour is taken after a long
  // rest; the region filled only when the pointer rests there long enough.
  struct Case {
    int restTicks;
    bool fills;
  };
  for (const Case c : {Case{15, false}, Case{22, true}}) {
    const fs::path run = dir / ("d" + std::to_string(c.restTicks));
    BookIn(run / "book");
    // The pointer's first place chooses nothing: it comes from elsewhere.
    const std::string script = std::string(kToDrawingScreen) + "move 300 195\nwait 2\nmove " + at +
                               "\nwait 25\nmove " + there + "\nwait " + std::to_string(c.restTicks) +
                               "\nmove 300 195\nwait 2\nend\n";
    ASSERT_EQ(RunBook(run, "--dwell 1 --book book", script), 0);
    const std::string dwelt = ReadWholeFile(run / "book" / "pictures" / "HOUSE.8pa");
    EXPECT_TRUE(dwelt == (c.fills ? clicked : untouched)) << c.restTicks << " ticks of rest";
  }
  if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
