// SPDX-License-Identifier: GPL-3.0-or-later
// A demonstration plays over a picture a child has coloured: whatever ends
// it (a real click, the demonstration turning the page, the program ending),
// the picture's file keeps the child's colouring, and after a real click the
// screen shows it again.
#include <string>
#include <vector>

#include "demo/demo_scenario.h"

namespace {

// Centre of the "next picture" button on the screen.
constexpr int kNextX = 58, kButtonY = 13;

// The demonstration: a click on palette cell 3 and one into the top-right
// box, a pause, and then (when `turnPage`) the next-picture button.
std::vector<uint16_t> ClickWords(int x, int y) {
  return {0x0002, 1, uint16_t(x), uint16_t(y), 0x0004, 0, uint16_t(x), uint16_t(y)};
}

std::string Demonstration(bool turnPage) {
  std::vector<uint16_t> w = ClickWords(PaletteX(3), PaletteY(0));
  for (uint16_t word : ClickWords(kTopRightBoxX, kTopRightBoxY)) w.push_back(word);
  w.insert(w.end(), {0, uint16_t(turnPage ? 100 : 1000)});
  if (turnPage) {
    for (uint16_t word : ClickWords(kNextX, kButtonY)) w.push_back(word);
    w.insert(w.end(), {0, 1000});
  }
  w.push_back(0xFFFF);
  return DemoBytes(w);
}

struct EndCase {
  const char* name;
  bool turnPage;
  // What the child does once the demonstration has coloured its box.
  std::string afterDemonstration;
  // The child's fills kept in BOXES.8pa: colour 2 top left, and colour 5
  // bottom left when the child went on colouring.
  int childFills;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class DemonstrationKeepsColouring : public DemoScenario, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DemonstrationKeepsColouring, ChildsColouringStaysInTheFile) {
  const EndCase& c = GetParam();
  DemoBook settings;
  settings.options = "/DEMO\r\n/END\r\n";
  settings.files["demo/BOXES.dem"] = Demonstration(c.turnPage);
  WriteBook(settings);
  // F8 means nothing; it stops the demonstration that plays at start.
  ASSERT_EQ(Run(kStartWait + "key F8\nwait 5\n" + Click(PaletteX(1), PaletteY(0)) +
                Click(kTopLeftBoxX, kTopLeftBoxY) + Take("child.png") + "key F6\nwait 60\n" +
                Take("demo.png") + c.afterDemonstration),
            0);
  const PngImage child = Shot("child.png"), demo = Shot("demo.png");
  EXPECT_FALSE(
      SameIn(child, demo, kTopRightBoxX - 5, kTopRightBoxY - 5, kTopRightBoxX + 5, kTopRightBoxY + 5))
      << "the demonstration coloured the top-right box";

  const ColourTable stored = StoredTable("BOXES.8pa", true);
  ASSERT_EQ(stored.fillCount, c.childFills);
  EXPECT_EQ(stored.fillColour[0], 0x22);
  EXPECT_EQ(stored.fillY[0], 1) << "the top boxes' region begins below the line at row 0";
  if (c.childFills > 1) {
    EXPECT_EQ(stored.fillColour[1], 0x55);
    EXPECT_EQ(stored.fillY[1], 73) << "the bottom boxes' region begins below the lines at rows 71-72";
  }
  if (c.turnPage) {
    EXPECT_EQ(StoredTable("FRAME.4pa", false).fillCount, 0);
  }
}

// A real click during the demonstration's pause stops it; the picture comes
// back as the child left it before the click is taken, and the child goes on.
const std::string kChildGoesOn =
    Click(PaletteX(2), PaletteY(1)) + Take("back.png") + Click(kBottomLeftBoxX, kBottomLeftBoxY) + "wait 5\n";

INSTANTIATE_TEST_SUITE_P(Demo, DemonstrationKeepsColouring,
                         ::testing::Values(EndCase{"RealClickStopsIt", false, kChildGoesOn, 2},
                                           EndCase{"ItTurnsThePage", true, "wait 100\n", 1},
                                           EndCase{"ProgramEndsDuringIt", false, "", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A real movement stops the demonstration: the screen above the title box is
// as the child left it. (The crayon the demonstration chose stays chosen; the
// pointer, in its colour, stands below.)
TEST_F(DemoScenario, StoppedDemonstrationShowsTheChildsColouringAgain) {
  DemoBook settings;
  settings.options = "/DEMO\r\n/END\r\n";
  settings.files["demo/BOXES.dem"] = Demonstration(false);
  WriteBook(settings);
  ASSERT_EQ(Run(kStartWait + "key F8\nwait 5\n" + Click(PaletteX(1), PaletteY(0)) +
                Click(kTopLeftBoxX, kTopLeftBoxY) + "move 60 185\nwait 2\n" + Take("child.png") +
                "key F6\nwait 60\n" + Take("demo.png") + "move 62 185\nwait 2\nmove 60 185\nwait 2\n" +
                Take("back.png")),
            0);
  const PngImage child = Shot("child.png"), demo = Shot("demo.png"), back = Shot("back.png");
  EXPECT_FALSE(SameIn(child, demo, 20, 24, 299, 167));
  EXPECT_TRUE(SameIn(child, back, 0, 0, 319, 165));
}

}  // namespace
