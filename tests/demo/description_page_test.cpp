// SPDX-License-Identifier: GPL-3.0-or-later
// The description page as a user opens it: how the lines of the file flow
// into the page, where paragraphs start, what closes the page, and files
// whose words or lines do not fit.
#include <string>

#include "demo/demo_scenario.h"

namespace {

const char kEof = '\x1a';

class DescriptionPage : public DemoScenario {
 protected:
  // The page of a description file, opened from the keyboard.
  PngImage PageOf(const std::string& description, const std::string& name) {
    DemoBook settings;
    settings.files["desc/BOXES.dsc"] = description;
    WriteBook(settings);
    EXPECT_EQ(Run(kStartWait + "key ?\nwait 5\n" + Take(name)), 0);
    return Shot(name);
  }
};

// The text area of the page on the screen (viewport 4..276, 18..191).
constexpr int kTextLeft = 24, kTextRight = 296, kTextTop = 22;

struct FlowCase {
  const char* name;
  std::string file;
  std::string sameAs;
  bool same;
};

void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }

class FlowRules : public DescriptionPage, public ::testing::WithParamInterface<FlowCase> {};

const std::string kLongLine =
    "Here is a line of the file that goes on and on for well over the seventy-seven characters a line holds";

}  // namespace

// Each file must give the same page as the file written the other way.
TEST_P(FlowRules, PageMatchesTheSameTextWrittenOtherwise) {
  const FlowCase& c = GetParam();
  const PngImage a = PageOf(c.file, "a.png");
  const PngImage b = PageOf(c.sameAs, "b.png");
  EXPECT_EQ(SameIn(a, b, 0, 0, 319, 199), c.same);
}

INSTANTIATE_TEST_SUITE_P(
    Description, FlowRules,
    ::testing::Values(
        FlowCase{"OneEmptyLineChangesNothing", std::string("Red sky.\r\n\r\nBlue sea.\r\n") + kEof,
                 std::string("Red sky.  Blue sea.\r\n") + kEof, true},
        FlowCase{"FullStopIsFollowedByTwoSpaces", std::string("Red sky.\r\nBlue sea.\r\n") + kEof,
                 std::string("Red sky.  Blue sea.\r\n") + kEof, true},
        FlowCase{"OtherLinesByOneSpace", std::string("Red sky\r\nBlue sea.\r\n") + kEof,
                 std::string("Red sky Blue sea.\r\n") + kEof, true},
        FlowCase{"OneSpaceAfterAFullStopLooksDifferent", std::string("Red sky.\r\nBlue sea.\r\n") + kEof,
                 std::string("Red sky. Blue sea.\r\n") + kEof, false},
        FlowCase{"LastByteIsNotText", "Red sky.\r\nBlue sea.\r\n", std::string("Red sky.\r\n") + kEof, true},
        FlowCase{"LineOverSeventySevenCharactersKeepsEveryWord", kLongLine + "\r\n" + kEof,
                 kLongLine.substr(0, 60) + "\r\n" + kLongLine.substr(61) + "\r\n" + kEof, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ParagraphCase {
  int emptyLines;
  int dropPixels;
};

class Paragraphs : public DescriptionPage, public ::testing::WithParamInterface<ParagraphCase> {};

// From the second empty line in a row on, each starts a new paragraph 20
// pixels lower, at the left margin.
TEST_P(Paragraphs, SecondParagraphStartsLowerAtTheLeftMargin) {
  const ParagraphCase& c = GetParam();
  std::string file = "Red sky.\r\n";
  for (int i = 0; i < c.emptyLines; ++i) file += "\r\n";
  file += std::string("Blue\r\n") + kEof;
  const PngImage page = PageOf(file, "page.png");
  const PngImage first = PageOf(std::string("Red sky.\r\n") + kEof, "first.png");
  const PngImage second = PageOf(std::string("Blue\r\n") + kEof, "second.png");
  EXPECT_TRUE(SameIn(page, first, kTextLeft, kTextTop, kTextRight, kTextTop + 9));
  bool shifted = true;
  for (int y = kTextTop; y < kTextTop + 10; ++y)
    for (int x = kTextLeft; x <= 200; ++x)
      if (PixelAt(page, x, y + c.dropPixels) != PixelAt(second, x, y)) shifted = false;
  EXPECT_TRUE(shifted) << "\"Blue\" should stand " << c.dropPixels << " pixels below the first line";
}

INSTANTIATE_TEST_SUITE_P(Description, Paragraphs,
                         ::testing::Values(ParagraphCase{2, 20}, ParagraphCase{3, 40}));

struct CloseCase {
  const char* name;
  int parkX, parkY;    // where the pointer stands before and after
  std::string answer;  // script lines once the page is open
  bool closes;
};

// Arrow-key steps to the left, one at a time so that each moves from where
// the last one left the pointer.
std::string Steps(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "key Left\nwait 1\n";
  return s;
}

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class ClosingThePage : public DescriptionPage, public ::testing::WithParamInterface<CloseCase> {};

// The page closes on Ok and leaves the drawing screen as it was; other keys
// leave it open. From the keyboard the pointer stands at (299, 179), three
// steps of 2 pixels right of the Ok button, so Enter there does nothing.
TEST_P(ClosingThePage, OkClosesWithoutATraceOtherKeysDoNothing) {
  const CloseCase& c = GetParam();
  DemoBook settings;
  settings.files["desc/BOXES.dsc"] = std::string("Red sky.\r\n") + kEof;
  WriteBook(settings);
  const std::string park = "move " + std::to_string(c.parkX) + " " + std::to_string(c.parkY) + "\nwait 2\n";
  EXPECT_EQ(Run(kStartWait + Click(kTopLeftBoxX, kTopLeftBoxY) + park + Take("before.png") +
                "key ?\nwait 5\n" + Take("page.png") + c.answer + "wait 10\n" + Take("after.png")),
            0);
  const PngImage before = Shot("before.png"), page = Shot("page.png"), after = Shot("after.png");
  EXPECT_FALSE(SameIn(before, page, 0, 0, 319, 199));
  if (c.closes) {
    EXPECT_TRUE(SameIn(before, after, 0, 0, 319, 199));
  } else {
    // Above the pointer, which the arrow keys may have moved.
    EXPECT_TRUE(SameIn(page, after, 0, 0, 319, 160));
  }
  // The colouring made before the page is still in the file.
  EXPECT_EQ(StoredTable("BOXES.8pa", true).fillCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Description, ClosingThePage,
    ::testing::Values(CloseCase{"Space", 299, 179, "key space\n", true},
                      CloseCase{"LetterO", 299, 179, "key o\n", true},
                      CloseCase{"AltY", 299, 179, "key Alt+y\n", true},
                      CloseCase{"PointerOnOk", kOkX, kOkY, Click(kOkX, kOkY), true},
                      CloseCase{"EnterBesideOk", 299, 179, "key Enter\n", false},
                      CloseCase{"OtherLetter", 299, 179, "key x\n", false},
                      CloseCase{"EnterThreeStepsLeft", 293, 179, Steps(3) + "key Enter\n", false},
                      CloseCase{"EnterFourStepsLeftIsOnOk", 291, 179, Steps(4) + "key Enter\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A word wider than the whole line is broken at the right limit instead of
// moving down without end; nothing passes the limit.
TEST_F(DescriptionPage, WordWiderThanTheLineIsBrokenAndThePageStillCloses) {
  DemoBook settings;
  settings.files["desc/BOXES.dsc"] = std::string(120, 'W') + "\r\n" + kEof;
  WriteBook(settings);
  ASSERT_EQ(Run(kStartWait + "key ?\nwait 5\n" + Take("page.png") + "key space\nwait 5\n"), 0);
  const PngImage page = Shot("page.png");
  const Rgb background = PixelAt(page, 30, 150);
  bool secondLine = false, pastLimit = false;
  for (int x = kTextLeft; x <= kTextRight; ++x)
    for (int y = kTextTop + 10; y < kTextTop + 20; ++y) secondLine |= PixelAt(page, x, y) != background;
  for (int y = kTextTop; y < kTextTop + 40; ++y)
    for (int x = kTextRight + 1; x <= 297; ++x) pastLimit |= PixelAt(page, x, y) != background;
  EXPECT_TRUE(secondLine);
  EXPECT_FALSE(pastLimit);
}

// A piece of a line is never cut down to a lone letter: when only "a" of
// "a WWW..." would fit after the text before it, the "a" starts the next
// line and the first line holds the earlier text alone.
TEST_F(DescriptionPage, LoneLetterIsNotLeftAtTheEndOfALine) {
  const PngImage runOn = PageOf("Hello\r\na " + std::string(40, 'W') + "\r\n" + kEof, "run-on.png");
  const PngImage alone = PageOf(std::string("Hello\r\n") + kEof, "alone.png");
  EXPECT_TRUE(SameIn(runOn, alone, kTextLeft, kTextTop, kTextRight, kTextTop + 9));
  EXPECT_FALSE(SameIn(runOn, alone, kTextLeft, kTextTop + 10, kTextRight, kTextTop + 19));
}

// A text longer than the page stops above the Ok button: the rows below
// the last text line show the bare page.
TEST_F(DescriptionPage, TextLongerThanThePageStopsAboveOk) {
  std::string file;
  for (int i = 0; i < 40; ++i) file += "Line " + std::to_string(i) + " of a long text.\r\n\r\n\r\n";
  const PngImage full = PageOf(file + kEof, "full.png");
  const PngImage empty = PageOf(std::string("\r\n") + kEof, "empty.png");
  EXPECT_FALSE(SameIn(full, empty, kTextLeft, kTextTop, kTextRight, 171));
  EXPECT_TRUE(SameIn(full, empty, 0, 172, 319, 199));
}

struct PageModeCase {
  const char* name;
  int16_t displayChoice;
  machine::AdapterKind adapter;
};

void PrintTo(const PageModeCase& c, std::ostream* os) { *os << c.name; }

class PageInEveryMode : public DemoScenario, public ::testing::WithParamInterface<PageModeCase> {};

// In each display mode the page covers the drawing screen in its own
// background (colour 0 in the 4-colour mode, 1 elsewhere) and goes without a
// trace; the same text comes out of the combined archive.
TEST_P(PageInEveryMode, PageShowsTheTextAndGoesWithoutATrace) {
  const PageModeCase& c = GetParam();
  const std::string file = std::string("Red sky.\r\nBlue sea.\r\n") + kEof;
  machine::MachineConfig config;
  config.adapter = c.adapter;
  const std::string script = kStartWait + Click(kTopLeftBoxX, kTopLeftBoxY) + "move 299 179\nwait 2\n" +
                             Take("before.png") + "key ?\nwait 5\n" + Take("page.png") +
                             "key space\nwait 5\n" + Take("after.png");
  PngImage pages[2];
  for (int archive = 0; archive < 2; ++archive) {
    DemoBook settings;
    settings.displayChoice = c.displayChoice;
    settings.archive = archive == 1;
    settings.files["desc/BOXES.dsc"] = file;
    WriteBook(settings);
    ASSERT_EQ(Run(script, config), 0);
    pages[archive] = Shot("page.png");
    EXPECT_TRUE(SameIn(Shot("before.png"), Shot("after.png"), 0, 0, 319, 199)) << "archive " << archive;
  }
  EXPECT_TRUE(SameIn(pages[0], pages[1], 0, 0, 319, 199));
  // The outline around the drawing screen is drawn in colour 0.
  const Rgb background = PixelAt(pages[0], 200, 120), colour0 = PixelAt(pages[0], 18, 100);
  EXPECT_EQ(background == colour0, c.displayChoice == 1);
  EXPECT_NE(PixelAt(pages[0], 200, 120), PixelAt(Shot("before.png"), 200, 120));
}

INSTANTIATE_TEST_SUITE_P(Description, PageInEveryMode,
                         ::testing::Values(PageModeCase{"CGA", 1, machine::AdapterKind::kCga},
                                           PageModeCase{"EGA", 2, machine::AdapterKind::kVga},
                                           PageModeCase{"Tandy", 3, machine::AdapterKind::kTandy1000},
                                           PageModeCase{"MCGA", 4, machine::AdapterKind::kVga}),
                         [](const auto& info) { return std::string(info.param.name); });

// A click on the title box opens the page too, and the pointer stays where
// it was: Enter there clicks beside Ok and leaves the page open; without the
// switch the title box opens nothing.
TEST_F(DescriptionPage, TitleBoxOpensThePageOnlyWithTheSwitch) {
  for (const bool descriptions : {true, false}) {
    SCOPED_TRACE(descriptions ? "with /DSC" : "without /DSC");
    DemoBook settings;
    if (!descriptions) settings.options = "/END\r\n";
    settings.files["desc/BOXES.dsc"] = std::string("Red sky.\r\n") + kEof;
    WriteBook(settings);
    ASSERT_EQ(Run(kStartWait + "move 60 182\nwait 2\n" + Take("before.png") + Click(60, 182) + "wait 5\n" +
                  Take("page.png") + "key Enter\nwait 5\n" + Take("still.png") + Click(kOkX, kOkY) +
                  "wait 5\n" + "move 60 182\nwait 2\n" + Take("after.png")),
              0);
    const PngImage before = Shot("before.png"), page = Shot("page.png");
    EXPECT_EQ(SameIn(before, page, 0, 0, 319, 160), !descriptions);
    EXPECT_TRUE(SameIn(page, Shot("still.png"), 0, 0, 319, 199));
    EXPECT_TRUE(SameIn(before, Shot("after.png"), 0, 0, 319, 199));
  }
}
