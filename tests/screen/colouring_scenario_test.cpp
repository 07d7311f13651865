// SPDX-License-Identifier: GPL-3.0-or-later
// The colouring roads of the drawing screen as a user takes them with the
// mouse: a fill from the press to the saved file, Oops!, Erase and its
// question, turning the pages, Stop, and the window closed while colouring.
#include <fstream>
#include <string>

#include "screen/screen_fixture.h"

namespace {

std::string Click(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2\n";
}
std::string Take(const std::string& name) { return "screenshot " + name + "\n"; }
// Parks the pointer in the bottom-right box, away from what a test looks at.
const std::string kPark = "move 250 140\nwait 1\n";

struct ModeCase {
  const char* name;
  int16_t displayChoice;
  machine::AdapterKind adapter;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class FillInEveryMode : public ScreenScenario, public ::testing::WithParamInterface<ModeCase> {};

}  // namespace

// Colour 2 (palette column 1, upper row) poured into the top-left box: the
// box takes the cell's colour up to its lines, nothing else changes, and
// the window's close at the script's end writes the fill into the file.
TEST_P(FillInEveryMode, FillReachesTheLinesAndIsSavedWhenTheWindowCloses) {
  BookSettings settings;
  settings.displayChoice = GetParam().displayChoice;
  WriteBook(settings);
  machine::MachineConfig config;
  config.adapter = GetParam().adapter;
  const int status = Run(kStartWait + kPark + Take("before.png") + Click(PaletteX(1), PaletteY(0)) +
                             Click(kTopLeftBoxX, kTopLeftBoxY) + kPark + Take("after.png"),
                         config);
  EXPECT_EQ(status, 0);
  const PngImage before = Shot("before.png");
  const PngImage after = Shot("after.png");
  const Rgb cell = PixelAt(after, PaletteX(1), PaletteY(0));
  const Rgb paper = PixelAt(before, kTopLeftBoxX, kTopLeftBoxY);
  EXPECT_NE(cell, paper);
  // Both corners of the box, next to its lines.
  EXPECT_EQ(PixelAt(after, 22, 25), cell);
  EXPECT_EQ(PixelAt(after, 158, 94), cell);
  EXPECT_EQ(PixelAt(after, kLineX, kLineY), PixelAt(before, kLineX, kLineY));
  EXPECT_EQ(PixelAt(after, kTopRightBoxX, kTopRightBoxY), paper);
  EXPECT_EQ(PixelAt(after, kBottomLeftBoxX, kBottomLeftBoxY), paper);
  // The current-colour box shows the colour too.
  EXPECT_EQ(PixelAt(after, 260, 185), cell);

  const ColourTable table = StoredTable("BOXES.8pa", true);
  ASSERT_EQ(table.fillCount, 1);
  EXPECT_EQ(table.fillColour[0], 0x22);
  EXPECT_EQ(table.fillX[0], 2);  // the box's topmost, leftmost run
  EXPECT_EQ(table.fillY[0], 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, FillInEveryMode,
                         ::testing::Values(ModeCase{"EGA", 2, machine::AdapterKind::kVga},
                                           ModeCase{"Tandy", 3, machine::AdapterKind::kTandy1000},
                                           ModeCase{"MCGA", 4, machine::AdapterKind::kVga}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenScenario, RightButtonFillsAndAPressOnALineChangesNothing) {
  WriteBook();
  const int status = Run(kStartWait + kPark + Take("before.png") + Click(PaletteX(2), PaletteY(1)) +
                         "click " + std::to_string(kTopRightBoxX) + " " + std::to_string(kTopRightBoxY) +
                         " right\nwait 2\n" + Click(kLineX, kLineY) + kPark + Take("line.png") +
                         Click(kOopsX, kButtonY) + kPark + Take("oops.png"));
  EXPECT_EQ(status, 0);
  const PngImage before = Shot("before.png"), line = Shot("line.png"), oops = Shot("oops.png");
  EXPECT_EQ(PixelAt(line, kTopRightBoxX, kTopRightBoxY), PixelAt(line, PaletteX(2), PaletteY(1)));
  EXPECT_EQ(PixelAt(line, kLineX, kLineY), PixelAt(before, kLineX, kLineY));
  // The press on the line took the undo copy: Oops! shows no change.
  EXPECT_TRUE(SameArea(line, oops, kAreaX1, kAreaY1, kAreaX2, 96));
  EXPECT_EQ(StoredTable("BOXES.8pa", true).fillCount, 1);
}

// Oops! takes back the last fill only; after Erase it brings every colour back.
TEST_F(ScreenScenario, OopsUndoesTheLastFillAndAnErase) {
  WriteBook();
  const int status = Run(kStartWait + Click(PaletteX(1), PaletteY(0)) + Click(kTopLeftBoxX, kTopLeftBoxY) +
                         Click(PaletteX(2), PaletteY(0)) + Click(kTopRightBoxX, kTopRightBoxY) + kPark +
                         Take("two.png") + Click(kOopsX, kButtonY) + kPark + Take("undone.png") +
                         Click(kTopRightBoxX, kTopRightBoxY) + Click(kEraseX, kButtonY) + "key y\nwait 2\n" +
                         kPark + Take("erased.png") + Click(kOopsX, kButtonY) + kPark + Take("back.png"));
  EXPECT_EQ(status, 0);
  const PngImage two = Shot("two.png"), undone = Shot("undone.png");
  const PngImage erased = Shot("erased.png"), back = Shot("back.png");
  const Rgb paper = PixelAt(two, kBottomLeftBoxX, kBottomLeftBoxY);
  const Rgb green = PixelAt(two, kTopLeftBoxX, kTopLeftBoxY);
  const Rgb red = PixelAt(two, kTopRightBoxX, kTopRightBoxY);
  EXPECT_NE(green, paper);
  EXPECT_NE(red, paper);
  EXPECT_EQ(PixelAt(undone, kTopLeftBoxX, kTopLeftBoxY), green);
  EXPECT_EQ(PixelAt(undone, kTopRightBoxX, kTopRightBoxY), paper);
  EXPECT_EQ(PixelAt(erased, kTopLeftBoxX, kTopLeftBoxY), paper);
  EXPECT_EQ(PixelAt(erased, kTopRightBoxX, kTopRightBoxY), paper);
  EXPECT_EQ(PixelAt(back, kTopLeftBoxX, kTopLeftBoxY), green);
  EXPECT_EQ(PixelAt(back, kTopRightBoxX, kTopRightBoxY), red);
  // The two fills are what the file keeps.
  const ColourTable table = StoredTable("BOXES.8pa", true);
  ASSERT_EQ(table.fillCount, 2);
  EXPECT_EQ(table.fillColour[0], 0x22);
  EXPECT_EQ(table.fillColour[1], 0x44);
}

// A keep (the web page's, before a tab may close) writes the colouring into
// the file but must not change what Oops! goes back to: after a page turn
// and back, the picture shows exactly what Oops! left.
TEST_F(ScreenScenario, OopsAfterAKeepTakesBackExactlyTheLastChange) {
  struct KeepCase {
    const char* name;
    std::string change;  // after a green and a red fill
    bool greenBack, redBack;
    int storedFills;
  };
  const std::string erase = Click(kEraseX, kButtonY) + "key y\nwait 2\n";
  const KeepCase cases[] = {
      {"fill", "", true, false, 1},
      {"erase", erase, true, true, 2},
      {"erase, keep during its question", Click(kEraseX, kButtonY) + "keep\nwait 1\nkey y\nwait 2\n", true,
       true, 2},
  };
  for (const KeepCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBook();
    const int status = Run(kStartWait + Click(PaletteX(1), PaletteY(0)) + Click(kTopLeftBoxX, kTopLeftBoxY) +
                           Click(PaletteX(2), PaletteY(0)) + Click(kTopRightBoxX, kTopRightBoxY) + c.change +
                           "keep\nwait 1\n" + Click(kOopsX, kButtonY) + kPark + Take("undone.png") +
                           Click(kNextX, kButtonY) + "wait 25\n" + Click(kPreviousX, kButtonY) + "wait 25\n" +
                           kPark + Take("again.png"));
    EXPECT_EQ(status, 0);
    const PngImage undone = Shot("undone.png"), again = Shot("again.png");
    const Rgb paper = PixelAt(again, kBottomLeftBoxX, kBottomLeftBoxY);
    EXPECT_EQ(PixelAt(undone, kTopLeftBoxX, kTopLeftBoxY) != paper, c.greenBack);
    EXPECT_EQ(PixelAt(undone, kTopRightBoxX, kTopRightBoxY) != paper, c.redBack);
    EXPECT_TRUE(SameArea(undone, again, kAreaX1, kAreaY1, kAreaX2, kAreaY2));
    EXPECT_EQ(StoredTable("BOXES.8pa", true).fillCount, c.storedFills);
  }
}

// The Erase question: "x" sounds the error tone and keeps the box, a press
// beside its buttons keeps it silently; "n" leaves the picture as it was;
// answered Yes the file loses its fills.
TEST_F(ScreenScenario, EraseAsksBeforeItClears) {
  WriteBook();
  const int status =
      Run(kStartWait + Click(PaletteX(1), PaletteY(0)) + Click(kTopLeftBoxX, kTopLeftBoxY) + kPark +
          Take("filled.png") + Click(kEraseX, kButtonY) + "key x\nwait 2\n" + kPark + Take("asked.png") +
          Click(100, 100) + kPark + Take("still.png") + "key n\nwait 2\n" + kPark + Take("kept.png") +
          "key Alt+E\nwait 2\nkey Y\nwait 2\n" + kPark + Take("erased.png"));
  EXPECT_EQ(status, 0);
  const PngImage filled = Shot("filled.png"), asked = Shot("asked.png");
  const PngImage kept = Shot("kept.png"), erased = Shot("erased.png");
  // The box: its blue body and the Yes button's white frame.
  EXPECT_EQ(PixelAt(asked, 20 + 100, 4 + 100), PixelAt(asked, 23, 6));
  EXPECT_EQ(PixelAt(asked, 20 + 198, 4 + 60), PixelAt(asked, 20 + 16, 4 + 50));
  // A press on the box beside its buttons changes nothing.
  EXPECT_TRUE(SameArea(asked, Shot("still.png"), 0, 0, 319, 199));
  EXPECT_EQ(ErrorTones(), 1);
  EXPECT_TRUE(SameArea(filled, kept, kAreaX1, kAreaY1, kAreaX2, kAreaY2));
  EXPECT_EQ(PixelAt(erased, kTopLeftBoxX, kTopLeftBoxY), PixelAt(erased, kBottomLeftBoxX, kBottomLeftBoxY));
  EXPECT_EQ(StoredTable("BOXES.8pa", true).fillCount, 0);
}

// Next shows the next title at once and loads the picture after the delay;
// coming back replays the colouring saved on the way out.
TEST_F(ScreenScenario, NextAndPreviousTurnThePagesAndKeepTheColouring) {
  WriteBook();
  const int status =
      Run(kStartWait + Click(PaletteX(1), PaletteY(0)) + Click(kTopLeftBoxX, kTopLeftBoxY) + kPark +
          Take("boxes.png") + Click(kNextX, kButtonY) + Take("title.png") + "wait 25\n" + Take("frame.png") +
          Click(kPreviousX, kButtonY) + "wait 25\n" + kPark + Take("again.png"));
  EXPECT_EQ(status, 0);
  const PngImage boxes = Shot("boxes.png"), title = Shot("title.png");
  const PngImage frame = Shot("frame.png"), again = Shot("again.png");
  // At once: the new title over the old picture.
  EXPECT_TRUE(SameArea(title, frame, kTitleX1, kTitleY1, kTitleX2, kTitleY2));
  EXPECT_FALSE(SameArea(title, boxes, kTitleX1, kTitleY1, kTitleX2, kTitleY2));
  EXPECT_EQ(PixelAt(title, kLineX, kLineY), PixelAt(boxes, kLineX, kLineY));
  // After the delay: the frame picture has no line down the middle.
  EXPECT_NE(PixelAt(frame, kLineX, kLineY), PixelAt(boxes, kLineX, kLineY));
  EXPECT_TRUE(SameArea(boxes, again, kAreaX1, kAreaY1, kAreaX2, 96));
  EXPECT_EQ(StoredTable("BOXES.8pa", true).fillCount, 1);
  EXPECT_EQ(StoredTable("FRAME.4pa", false).fillCount, 0);
  EXPECT_EQ(Clicks(), 2);
}

// A fill on the picture still shown while the next title waits for its
// delay is kept in that picture's file.
TEST_F(ScreenScenario, FillDuringThePictureDelayIsKept) {
  WriteBook();
  EXPECT_EQ(Run(kStartWait + Click(PaletteX(1), PaletteY(0)) + Click(kTopLeftBoxX, kTopLeftBoxY) +
                Click(kNextX, kButtonY) + Click(kTopRightBoxX, kTopRightBoxY) + "wait 25\n"),
            0);
  EXPECT_EQ(StoredTable("BOXES.8pa", true).fillCount, 2);
  EXPECT_EQ(StoredTable("FRAME.4pa", false).fillCount, 0);
}

// Two quick presses of next: two titles in turn, and the picture under them
// stays until 18 ticks after the second press.
TEST_F(ScreenScenario, TwoQuickNextPressesLoadOnlyTheSecondPicture) {
  WriteBook();
  const int status = Run(kStartWait + kPark + Take("boxes.png") + "key .\nwait 10\n" + Take("first.png") +
                         "key .\nwait 10\n" + Take("second.png") + "wait 12\n" + Take("loaded.png"));
  EXPECT_EQ(status, 0);
  const PngImage boxes = Shot("boxes.png"), first = Shot("first.png");
  const PngImage second = Shot("second.png"), loaded = Shot("loaded.png");
  EXPECT_FALSE(SameArea(first, boxes, kTitleX1, kTitleY1, kTitleX2, kTitleY2));
  EXPECT_FALSE(SameArea(second, first, kTitleX1, kTitleY1, kTitleX2, kTitleY2));
  // 20 ticks after the first press and 10 after the second, nothing is loaded.
  EXPECT_TRUE(SameArea(second, boxes, kAreaX1, kAreaY1, kAreaX2, kAreaY2));
  // The stripes: a line on picture row 9 where the boxes have paper.
  EXPECT_NE(PixelAt(loaded, 60, 24 + 9), PixelAt(boxes, 60, 24 + 9));
  EXPECT_EQ(PixelAt(loaded, 60, 24 + 9), PixelAt(boxes, kLineX, kLineY));
}

// Stop: No leaves everything as it was, a press dragged from Yes to No
// answers No, Yes saves and ends the program at once.
TEST_F(ScreenScenario, StopAsksAndEndsOnlyOnYes) {
  WriteBook();
  const std::string drag = "move " + std::to_string(kYesX) + " " + std::to_string(kYesY) +
                           "\nwait 1\npress\nwait 1\nmove " + std::to_string(kNoX) + " " +
                           std::to_string(kNoY) + "\nwait 1\nrelease\nwait 2\n";
  const int status =
      Run(kStartWait + Click(PaletteX(1), PaletteY(0)) + Click(kTopLeftBoxX, kTopLeftBoxY) + kPark +
          Take("filled.png") + Click(kStopX, kButtonY) + "key n\nwait 2\n" + kPark + Take("no.png") +
          Click(kStopX, kButtonY) + drag + kPark + Take("dragged.png") + Click(kStopX, kButtonY) +
          Click(kYesX, kYesY) + "wait 5\n" + Take("never.png") + "wait 200\n");
  EXPECT_EQ(status, 0);
  const PngImage filled = Shot("filled.png"), no = Shot("no.png"), dragged = Shot("dragged.png");
  EXPECT_TRUE(SameArea(filled, no, 0, 0, 319, 199));
  EXPECT_TRUE(SameArea(filled, dragged, 0, 0, 319, 199));
  EXPECT_FALSE(std::filesystem::exists(out / "never.png"));
  EXPECT_EQ(StoredTable("BOXES.8pa", true).fillCount, 1);
}

// A press on a button dragged off it runs nothing and leaves no feedback; a
// press on the bar between two buttons does nothing and makes no sound.
TEST_F(ScreenScenario, PressesOffTheButtonsRunNothing) {
  WriteBook();
  const int status = Run(kStartWait + kPark + Take("before.png") + "move " + std::to_string(kStopX) +
                         " 13\nwait 1\n" + "press\nwait 1\nmove 200 100\nwait 1\nrelease\nwait 2\n" +
                         Click(20 + 24, 13) + kPark + Take("after.png"));
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameArea(Shot("before.png"), Shot("after.png"), 0, 0, 319, 199));
  EXPECT_EQ(Clicks(), 0);
}

// Print without a chosen printer makes no sound and asks nothing.
TEST_F(ScreenScenario, PrintWithoutAPrinterDoesNothing) {
  WriteBook();
  const int status =
      Run(kStartWait + kPark + Take("before.png") + Click(kPrintX, kButtonY) + kPark + Take("after.png"));
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(SameArea(Shot("before.png"), Shot("after.png"), 0, 0, 319, 199));
  EXPECT_EQ(Clicks(), 0);
}

// The palette's far edges: x = 226 is column 7, y = 178 the lower row.
TEST_F(ScreenScenario, PaletteEdgesSelectTheLastColumnAndTheLowerRow) {
  WriteBook();
  EXPECT_EQ(Run(kStartWait + Click(20 + 226, 4 + 178) + kPark + Take("after.png")), 0);
  const PngImage after = Shot("after.png");
  EXPECT_EQ(PixelAt(after, 260, 185), PixelAt(after, PaletteX(7), PaletteY(1)));
  EXPECT_NE(PixelAt(after, 260, 185), PixelAt(after, PaletteX(7), PaletteY(0)));
}

// A press on Erase dragged to Stop and released there asks Stop's question.
TEST_F(ScreenScenario, PressDraggedFromEraseToStopRunsStop) {
  WriteBook();
  const std::string answer = "wait 2\n" + kPark + Take("asked.png") + "key n\nwait 2\n";
  EXPECT_EQ(Run(kStartWait + Click(kStopX, kButtonY) + answer), 0);
  const PngImage byClick = Shot("asked.png");
  EXPECT_EQ(Run(kStartWait + "move " + std::to_string(kEraseX) + " 13\nwait 1\npress\nwait 1\nmove " +
                std::to_string(kStopX) + " 13\nwait 1\nrelease\n" + answer),
            0);
  EXPECT_TRUE(SameArea(Shot("asked.png"), byClick, 0, 0, 319, 199));
}

// With a printer chosen, Print asks first; No prints nothing, Yes prints.
TEST_F(ScreenScenario, PrintAsksAndPrintsOnlyOnYes) {
  BookSettings settings;
  settings.printerEntry = 1;
  WriteBook(settings);
  EXPECT_EQ(Run(kStartWait + kPark + Take("before.png") + Click(kPrintX, kButtonY) + Take("asked.png") +
                "key n\nwait 2\n" + kPark + Take("no.png")),
            0);
  EXPECT_FALSE(SameArea(Shot("before.png"), Shot("asked.png"), kAreaX1, kAreaY1, kAreaX2, kAreaY2));
  EXPECT_TRUE(SameArea(Shot("before.png"), Shot("no.png"), 0, 0, 319, 199));
  EXPECT_FALSE(std::filesystem::exists(out / "lpt1.prn") && std::filesystem::file_size(out / "lpt1.prn") > 0);

  EXPECT_EQ(Run(kStartWait + kPark + Take("before.png") + "key Alt+P\nwait 2\nkey y\nwait 40\n" + kPark +
                Take("printed.png")),
            0);
  ASSERT_TRUE(std::filesystem::exists(out / "lpt1.prn"));
  EXPECT_GT(std::filesystem::file_size(out / "lpt1.prn"), 1000u);
  EXPECT_TRUE(SameArea(Shot("before.png"), Shot("printed.png"), 0, 0, 319, 199));
  EXPECT_EQ(ErrorTones(), 0);
}

// Print right after a change of picture, before the picture has come on
// screen, prints the chosen picture with its own description, as it does
// once the picture is shown.
TEST_F(ScreenScenario, PrintDuringThePictureDelayPrintsTheChosenPicture) {
  BookSettings settings;
  settings.printerEntry = 1;
  settings.printOption = 2;  // with the description
  WriteBook(settings);
  WriteFile(book / "desc" / "BOXES.dsc", "Four boxes.\r\n\x1a");
  WriteFile(book / "desc" / "FRAME.dsc", "One frame.\r\n\x1a");
  const std::string print = "key Alt+P\nwait 2\nkey y\nwait 60\n";
  const auto printed = [this] {
    std::ifstream in(out / "lpt1.prn", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(Run(kStartWait + "key .\nwait 30\n" + print), 0);
  const std::string shown = printed();
  ASSERT_NE(shown.find("One frame."), std::string::npos);
  EXPECT_EQ(Run(kStartWait + "key .\nwait 1\n" + print), 0);
  EXPECT_TRUE(printed() == shown) << "the picture on screen or the description differs";
  EXPECT_EQ(ErrorTones(), 0);
}

// A job whose output cannot be delivered does not pass for a printed
// picture: the error tone tells so.
TEST_F(ScreenScenario, FailedPrintSoundsTheErrorTone) {
  BookSettings settings;
  settings.printerEntry = 1;
  WriteBook(settings);
  lpt1Printer = "raw:" + (out / "missing-directory" / "lpt1.prn").string();
  EXPECT_EQ(Run(kStartWait + "key Alt+P\nwait 2\nkey y\nwait 40\n"), 0);
  EXPECT_EQ(ErrorTones(), 1);
}

// The window closed while a question is open or a button is held: the
// box goes, the colouring is saved, the program ends normally.
TEST_F(ScreenScenario, ClosingTheWindowMidQuestionOrPressSaves) {
  const std::string ends[] = {
      Click(kStopX, kButtonY),
      Click(kEraseX, kButtonY),
      "move " + std::to_string(kNextX) + " 13\nwait 1\npress\nwait 2\n",
  };
  for (const std::string& end : ends) {
    SCOPED_TRACE(end);
    WriteBook();
    EXPECT_EQ(Run(kStartWait + Click(PaletteX(1), PaletteY(0)) + Click(kTopLeftBoxX, kTopLeftBoxY) + end), 0);
    EXPECT_EQ(StoredTable("BOXES.8pa", true).fillCount, 1);
  }
}

// Mix on: a cell pairs its colour with the one chosen before; Mix off again
// gives plain colours.
TEST_F(ScreenScenario, MixOnAndOff) {
  WriteBook();
  EXPECT_EQ(Run(kStartWait + Click(PaletteX(1), PaletteY(0)) + Click(kMixX, kMixY) +
                Click(PaletteX(2), PaletteY(0)) + Click(kTopLeftBoxX, kTopLeftBoxY) + "key Alt+M\nwait 2\n" +
                Click(PaletteX(2), PaletteY(0)) + Click(kTopRightBoxX, kTopRightBoxY)),
            0);
  const ColourTable table = StoredTable("BOXES.8pa", true);
  ASSERT_EQ(table.fillCount, 2);
  EXPECT_EQ(table.fillColour[0], 0x42);
  EXPECT_EQ(table.fillColour[1], 0x44);
}

// A book whose list names no picture: an empty picture area; the commands
// that need a picture sound the error tone, Stop still ends the program.
TEST_F(ScreenScenario, BookWithoutPicturesStillRunsAndStops) {
  WriteBook();
  WriteFile(book / "kidsbook.txt", "");
  EXPECT_EQ(Run(kStartWait + Click(kNextX, kButtonY) + Click(kTopLeftBoxX, kTopLeftBoxY) +
                "key Alt+E\nwait 2\n" + "key Alt+O\nwait 2\nkey .\nwait 30\n" + kPark + Take("empty.png") +
                Click(kStopX, kButtonY) + "key y\nwait 5\n" + Take("never.png") + "wait 100\n"),
            0);
  EXPECT_EQ(ErrorTones(), 4);
  const PngImage empty = Shot("empty.png");
  EXPECT_EQ(PixelAt(empty, kTopLeftBoxX, kTopLeftBoxY), PixelAt(empty, kTopRightBoxX, kTopRightBoxY));
  EXPECT_FALSE(std::filesystem::exists(out / "never.png"));
}
