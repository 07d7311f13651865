// SPDX-License-Identifier: GPL-3.0-or-later
// The window closed (here: the script's "quit") while the program waits
// anywhere: the request reaches it through its wait, the colouring made so
// far is in the picture's file, the setup keeps what was confirmed, and the
// program ends normally.
#include <string>
#include <vector>

#include "screen/screen_fixture.h"

namespace {

std::string Click(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2\n";
}
// Colour 2 into the top-left box.
const std::string kFill = kStartWait + Click(PaletteX(1), PaletteY(0)) + Click(kTopLeftBoxX, kTopLeftBoxY);
constexpr int kNoPicture = -1;

struct QuitCase {
  const char* where;
  std::string script;  // up to the wait the request meets
  int fills;           // stored in BOXES.8pa afterwards, or kNoPicture
  int status = 0;
  int printOption = 0;               // in parm.dat afterwards
  std::string options = "/END\r\n";  // options.txt
  std::string title = "Test book^";  // title.txt
  bool removeBoxes = false;          // the first picture's file is missing
};

void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.where; }

const QuitCase kQuitCases[] = {
    {"a title page", "wait 10\n", kNoPicture, 0, 0, "/END\r\n", "Hello|"},
    {"the setup started from a title page",
     "wait 10\nkey Esc\nwait 20\nkey 5\nkey Enter\nwait 5\nkey 2\nkey Enter\nwait 5\n", kNoPicture, 0, 1,
     "/END\r\n", "Hello|"},
    {"the drawing screen", kFill, 1},
    {"the Erase question", kFill + Click(kEraseX, kButtonY), 1},
    {"the Stop question", kFill + Click(kStopX, kButtonY), 1},
    {"a bar button held down",
     kFill + "move " + std::to_string(kNextX) + " " + std::to_string(kButtonY) + "\npress\nwait 5\n", 1},
    {"the description page", kFill + "key ?\nwait 5\n", 1, 0, 0, "/DSC\r\n/END\r\n"},
    {"the label tool waiting for its box", kFill + "key F4\nwait 2\nkey F7\nwait 2\n", 1, 0, 0,
     "/RECORD\r\n/END\r\n"},
    {"the label tool typing its caption",
     kFill + "key F4\nwait 2\nkey F7\nwait 2\nmove 60 40\nwait 1\npress\nwait 1\nmove 160 80\nwait 1\n"
             "release\nwait 2\ntype \"Hi\"\nwait 2\n",
     1, 0, 0, "/RECORD\r\n/END\r\n"},
    {"the setup menu", kFill + "key Esc\nwait 20\n", 1},
    {"a setup screen", kFill + "key Esc\nwait 20\nkey 5\nkey Enter\nwait 5\nkey 2\nkey Enter\nwait 5\n", 1, 0,
     1},
    // The program is failing already: the request ends the message's wait
    // as its key would, with the message's status.
    {"a file's error message", "wait 150\n", kNoPicture, 1, 0, "/END\r\n", "Test book^", true},
};

class QuitFromEveryWait : public ScreenScenario, public ::testing::WithParamInterface<QuitCase> {};

}  // namespace

TEST_P(QuitFromEveryWait, KeepsTheWorkAndEnds) {
  const QuitCase& c = GetParam();
  BookSettings settings;
  settings.options = c.options;
  WriteBook(settings);
  WriteFile(book / "title.txt", c.title);
  WriteFile(book / "desc" / "BOXES.dsc", "Four boxes.\r\n\x1a");
  if (c.removeBoxes) std::filesystem::remove(book / "pictures" / "BOXES.8pa");
  // Long enough after the request for a program that missed it to be given
  // up on (which fails the run).
  EXPECT_EQ(Run(c.script + "quit\nwait 200\n"), c.status);
  if (c.fills != kNoPicture) {
    EXPECT_EQ(StoredTable("BOXES.8pa", true).fillCount, c.fills);
  }
  SetupParams stored{};
  const std::string parm = BookFile("parm.dat");
  ASSERT_EQ(parm.size(), size_t(kSetupRecordBytes));
  DecodeSetupRecord(reinterpret_cast<const uint8_t*>(parm.data()), &stored);
  EXPECT_EQ(stored.printOption, c.printOption);
}

INSTANTIATE_TEST_SUITE_P(Screens, QuitFromEveryWait, ::testing::ValuesIn(kQuitCases));
