// SPDX-License-Identifier: GPL-3.0-or-later
// ResetProgramState gives each run the state of a fresh process: the same
// session run twice in one process gives the same screen, sounds and files.
// A global that the reset forgets shows up as a difference in the second run.
#include <string>

#include "screen/screen_fixture.h"

namespace {

std::string Click(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2\n";
}

struct RunResult {
  int status;
  PngImage screen;
  std::string tones, boxes, frame;
};

class ProgramStateScenario : public ScreenScenario {
 protected:
  // A session that leaves much behind: Mix on and two colours mixed, a fill,
  // a key without a meaning (the error tone), Oops!, the next page, a fill.
  RunResult Session() {
    WriteBook();
    const std::string script = kStartWait + Click(kMixX, kMixY) + Click(PaletteX(2), PaletteY(1)) +
                               Click(PaletteX(5), PaletteY(0)) + Click(kTopLeftBoxX, kTopLeftBoxY) +
                               "key F9\nwait 5\n" + Click(kTopRightBoxX, kTopRightBoxY) +
                               Click(kOopsX, kButtonY) + "wait 5\n" + Click(kNextX, kButtonY) + "wait 30\n" +
                               Click(100, 100) + "move 250 140\nwait 1\nscreenshot end.png\n";
    RunResult r;
    r.status = Run(script);
    r.screen = Shot("end.png");
    r.tones = ReadFileBytes(out / "tones.log");
    r.boxes = BookFile("pictures/BOXES.8pa");
    r.frame = BookFile("pictures/FRAME.4pa");
    return r;
  }
};

}  // namespace

TEST_F(ProgramStateScenario, TheSameSessionTwiceInOneProcessGivesTheSameResult) {
  const RunResult first = Session();
  const RunResult second = Session();
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(second.status, 0);
  EXPECT_TRUE(SameArea(first.screen, second.screen, 0, 0, 319, 199));
  EXPECT_EQ(first.tones, second.tones);
  EXPECT_EQ(first.boxes, second.boxes);
  EXPECT_EQ(first.frame, second.frame);
  EXPECT_NE(first.frame, PictureFile(kQuarterPicture, &FramePaper)) << "the session coloured the second page";
}
