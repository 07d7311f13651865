// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard of the drawing screen: each key of the key tables does what
// its button does, keys without a meaning sound the error tone, the CGA
// colour keys, Esc into setup and back, and colouring with the keys alone.
#include <string>

#include "screen/screen_fixture.h"

namespace {

std::string Click(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2\n";
}
std::string Take(const std::string& name) { return "screenshot " + name + "\n"; }
const std::string kPark = "move 250 140\nwait 1\n";
// A fill for Oops! and Erase to act on.
const std::string kFill = Click(PaletteX(1), PaletteY(0)) + Click(kTopLeftBoxX, kTopLeftBoxY);

struct KeyCase {
  const char* key;
  int buttonX, buttonY;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.key; }

class KeyLikeButton : public ScreenScenario, public ::testing::WithParamInterface<KeyCase> {};

}  // namespace

// The screen after the key (the question open, the next page shown, the
// fill taken back ...) is the screen after a click on the button, with the
// same sounds.
TEST_P(KeyLikeButton, DoesWhatItsButtonDoes) {
  const KeyCase& c = GetParam();
  WriteBook();
  const std::string after = "wait 25\n" + kPark + Take("after.png") + "wait 2\n";
  EXPECT_EQ(Run(kStartWait + kFill + kPark + Take("before.png") + Click(c.buttonX, c.buttonY) + after), 0);
  const PngImage byButton = Shot("after.png");
  const PngImage before = Shot("before.png");
  const int buttonClicks = Clicks();
  EXPECT_EQ(Run(kStartWait + kFill + kPark + "key " + c.key + "\n" + after), 0);
  EXPECT_TRUE(SameArea(Shot("after.png"), byButton, 0, 0, 319, 199));
  EXPECT_EQ(Clicks(), buttonClicks);
  EXPECT_EQ(ErrorTones(), 0);
  // Print without a printer aside, every key changes the screen.
  if (c.buttonX != kPrintX) {
    EXPECT_FALSE(SameArea(before, byButton, 0, 0, 319, 199));
  }
}

INSTANTIATE_TEST_SUITE_P(
    KeyTable, KeyLikeButton,
    ::testing::Values(KeyCase{",", kPreviousX, kButtonY}, KeyCase{"<", kPreviousX, kButtonY},
                      KeyCase{"Alt+,", kPreviousX, kButtonY}, KeyCase{".", kNextX, kButtonY},
                      KeyCase{">", kNextX, kButtonY}, KeyCase{"Alt+.", kNextX, kButtonY},
                      KeyCase{"Alt+P", kPrintX, kButtonY}, KeyCase{"Alt+E", kEraseX, kButtonY},
                      KeyCase{"Alt+R", kEraseX, kButtonY}, KeyCase{"Alt+Q", kStopX, kButtonY},
                      KeyCase{"Alt+S", kStopX, kButtonY}, KeyCase{"Alt+U", kOopsX, kButtonY},
                      KeyCase{"Alt+O", kOopsX, kButtonY}, KeyCase{"Alt+M", kMixX, kMixY},
                      // Extended codes as the keyboard poll passes them on.
                      KeyCase{"0x8900", kPreviousX, kButtonY}, KeyCase{"0xB400", kPreviousX, kButtonY},
                      KeyCase{"0xF900", kPreviousX, kButtonY}, KeyCase{"0x8A00", kNextX, kButtonY},
                      KeyCase{"0xBE00", kNextX, kButtonY}, KeyCase{"0xFA00", kNextX, kButtonY},
                      // The letter search: "Frame" is the next picture.
                      KeyCase{"f", kNextX, kButtonY}, KeyCase{"F", kNextX, kButtonY}));

// Keys without a meaning here, the description keys without the switch,
// the CGA keys in another mode and F7 with no demonstration: one error tone
// each, and nothing else.
TEST_F(ScreenScenario, KeysWithoutAMeaningSoundTheErrorTone) {
  for (const char* key : {"1", "?", "/", "Alt+N", "F1", "F2", "F3", "F7", "Alt+Z", "Tab"}) {
    SCOPED_TRACE(key);
    WriteBook();
    EXPECT_EQ(Run(kStartWait + kPark + Take("before.png") + "key " + key + "\nwait 5\n" + Take("after.png")),
              0);
    EXPECT_EQ(ErrorTones(), 1);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_TRUE(SameArea(Shot("before.png"), Shot("after.png"), 0, 0, 319, 199));
  }
}

// With the description switch, the description keys open the page the
// title box opens, and the page closes without a trace.
TEST_F(ScreenScenario, DescriptionKeysOpenTheTitleBoxPage) {
  BookSettings settings;
  settings.options = "/DSC\r\n/END\r\n";
  const std::string page =
      "wait 5\n" + kPark + Take("page.png") + Click(265, 183) + kPark + Take("closed.png");
  WriteBook(settings);
  WriteFile(book / "desc" / "BOXES.dsc", "Four boxes, each waiting\r\nfor a colour.\r\n\x1a");
  EXPECT_EQ(Run(kStartWait + kPark + Take("before.png") + Click(60, 182) + page), 0);
  const PngImage byTitleBox = Shot("page.png");
  EXPECT_FALSE(SameArea(Shot("before.png"), byTitleBox, 0, 0, 319, 199));
  EXPECT_TRUE(SameArea(Shot("before.png"), Shot("closed.png"), 0, 0, 319, 199));
  for (const char* key : {"?", "/", "Alt+N"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Run(kStartWait + kPark + "key " + key + "\n" + page), 0);
    EXPECT_TRUE(SameArea(Shot("page.png"), byTitleBox, 0, 0, 319, 199));
    EXPECT_EQ(ErrorTones(), 0);
  }
}

// A picture that came without a description file: the title box and the
// description keys sound the error tone and change nothing; the program
// goes on and keeps the colouring.
TEST_F(ScreenScenario, PictureWithoutADescriptionOpensNoPage) {
  BookSettings settings;
  settings.options = "/DSC\r\n/END\r\n";
  WriteBook(settings);
  const std::string tries = Click(60, 182) + "key ?\nwait 5\nkey Alt+N\nwait 5\n";
  EXPECT_EQ(Run(kStartWait + kFill + kPark + Take("before.png") + tries + kPark + Take("after.png")), 0);
  EXPECT_EQ(ErrorTones(), 3);
  EXPECT_TRUE(SameArea(Shot("before.png"), Shot("after.png"), 0, 0, 319, 199));
  EXPECT_EQ(StoredTable("BOXES.8pa", true).fillCount, 1);
}

// A letter that starts no other title does nothing, not even a tone.
TEST_F(ScreenScenario, LetterWithoutATitleDoesNothing) {
  WriteBook();
  EXPECT_EQ(Run(kStartWait + kPark + Take("before.png") + "key q\nwait 25\n" + Take("after.png")), 0);
  EXPECT_EQ(ErrorTones() + Clicks(), 0);
  EXPECT_TRUE(SameArea(Shot("before.png"), Shot("after.png"), 0, 0, 319, 199));
}

// In the CGA mode F1 and F2 step the colour select through 0..63 with
// wrap-around and F3 keeps it in cga.dat.
TEST_F(ScreenScenario, CgaColourKeysWrapAndF3SavesTheValue) {
  BookSettings settings;
  settings.displayChoice = 1;
  WriteBook(settings);
  machine::MachineConfig config;
  config.adapter = machine::AdapterKind::kCga;
  // No cga.dat: the value starts at 1; down twice gives 63, up once 0 ...
  EXPECT_EQ(Run(kStartWait + "key F1\nwait 1\nkey F1\nwait 1\nkey F3\nwait 1\n" + Take("low.png") +
                    "key F2\nwait 1\nkey F2\nwait 1\nkey F2\nwait 1\n" + Take("high.png"),
                config),
            0);
  EXPECT_EQ(BookFile("cga.dat"), std::string("\x3F\x00", 2));
  EXPECT_EQ(ErrorTones(), 0);
  // ... and the screen's colours follow the register.
  EXPECT_FALSE(SameArea(Shot("low.png"), Shot("high.png"), 0, 0, 319, 199));
}

// Esc runs setup; leaving it brings back the same picture with its colours
// and the pointer where it stood.
TEST_F(ScreenScenario, EscIntoSetupAndBackKeepsPictureAndPointer) {
  WriteBook();
  EXPECT_EQ(Run(kStartWait + kFill + "move 200 120\nwait 2\n" + Take("before.png") + "key Esc\nwait 20\n" +
                Take("setup.png") + "key 6\nkey Enter\nwait 60\n" + Take("back.png")),
            0);
  EXPECT_FALSE(SameArea(Shot("before.png"), Shot("setup.png"), 0, 0, 319, 199));
  EXPECT_TRUE(SameArea(Shot("before.png"), Shot("back.png"), 0, 0, 319, 199));
  EXPECT_EQ(StoredTable("BOXES.8pa", true).fillCount, 1);
}

// The window closed while setup runs: the program ends normally, and the
// colouring made before Esc is in the file.
TEST_F(ScreenScenario, ClosingTheWindowDuringSetupKeepsTheColouring) {
  WriteBook();
  EXPECT_EQ(Run(kStartWait + kFill + "key Esc\nwait 20\n"), 0);
  EXPECT_EQ(StoredTable("BOXES.8pa", true).fillCount, 1);
}

// Without a mouse: the pointer keys move the crayon, Enter fills.
TEST_F(ScreenScenario, KeyboardAloneColours) {
  BookSettings settings;
  settings.inputChoice = 3;
  WriteBook(settings);
  machine::MachineConfig config;
  config.mouse = machine::MousePresence::kAbsent;
  // From (20, 4): three steps of 24 right and four of 12 down reach (92, 52).
  std::string moves;
  for (int i = 0; i < 3; ++i) moves += "key Shift+Right\nwait 1\n";
  for (int i = 0; i < 4; ++i) moves += "key Shift+Down\nwait 1\n";
  EXPECT_EQ(Run(kStartWait + moves + "key Enter\nwait 3\n", config), 0);
  // The fill of the top-left box in the starting colour.
  const ColourTable table = StoredTable("BOXES.8pa", true);
  ASSERT_EQ(table.fillCount, 1);
  EXPECT_EQ(table.fillColour[0], 0x77);
  EXPECT_EQ(table.fillX[0], 2);
  EXPECT_EQ(table.fillY[0], 1);
}
