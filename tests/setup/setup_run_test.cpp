// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/setup_run.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "resources/program_options.h"
#include "setup/setup_lists.h"
#include "setup/setup_record.h"
#include "setup_fixture.h"

namespace {

constexpr int kEnter = 13;
constexpr int kEscape = 27;
// The up arrow has scan code 0x48, so its key code is 256 + 72 = 328.
constexpr int kUp = 256 + 0x48;

// The record as 57 bytes, for writing parm.dat and for comparing with it.
std::string Bytes(const SetupParams& p) {
  uint8_t bytes[kSetupRecordBytes];
  EncodeSetupRecord(p, bytes);
  return std::string(reinterpret_cast<char*>(bytes), sizeof bytes);
}

// Each test prepares the files, queues its keys and steps, and calls RunSetup last; the queued
// steps then run from inside that call. Keys typed before the call are used up before the first
// step runs. A step therefore checks the screen its predecessor's keys led to, and then types the
// keys that lead to the next one.
class SetupRunTest : public SetupTest {
 protected:
  void SetUp() override {
    // The base class goes first, since it brings the machine, record and switches to their state
    // at program start.
    SetupTest::SetUp();
    // 17 entries: three pages of printers.
    WriteBookFile("printers.txt", PrintersFile(16));
    // Tests change this copy and then call StoreRecord; a later change does not reach parm.dat
    // without another call.
    stored = kDefaultSetupParams;
  }
  void StoreRecord() { WriteBookFile("parm.dat", Bytes(stored)); }
  // Reads parm.dat afresh at each call. The size is checked before decoding, because the decoder
  // expects a full record; with a wrong size the test has already failed and gets a record of
  // zeros.
  SetupParams Written() {
    const std::string bytes = ReadBookFile("parm.dat");
    EXPECT_EQ(bytes.size(), size_t(kSetupRecordBytes));
    SetupParams p = {};
    if (bytes.size() == size_t(kSetupRecordBytes))
      DecodeSetupRecord(reinterpret_cast<const uint8_t*>(bytes.data()), &p);
    return p;
  }
  // Checks the frame of a screen: its titles, hint and bottom lines.
  void ExpectFrame(const std::string& title, const std::string& screenTitle, const std::string& hint,
                   const std::string& bottom1 = "Type number, or use arrows, to select.",
                   const std::string& bottom2 = "Then press Return.") {
    EXPECT_EQ(TextAt(0, 0), title);
    // Title and hint share row 1, so only the title's own length is compared here.
    EXPECT_EQ(Row(1).substr(0, screenTitle.size()), screenTitle);
    // The hint ends at the right edge: "Esc: Setup Menu" has 15 characters and starts at column
    // 25. An empty hint compares nothing, since the start is then column 40.
    EXPECT_EQ(Row(1).substr(40 - hint.size()), hint);
    EXPECT_EQ(TextAt(0, 23), bottom1);
    EXPECT_EQ(TextAt(0, 24), bottom2);
  }
  // A numbered entry: its digit at the column, its text three columns on.
  void ExpectEntry(int column, int row, int number, const std::string& text, bool highlighted = false) {
    // One digit is drawn, so the number must lie between 1 and 9.
    EXPECT_EQ(CharAt(column, row), char('0' + number)) << text;
    // With the digit at column 6, the highlight bar starts with a blank at column 9 and the words
    // start at column 10.
    EXPECT_EQ(TextAt(column + 4, row), text);
    EXPECT_EQ(AttrAt(column + 4, row), highlighted ? 0x70 : 0x07) << text;
  }
  void ExpectMenu() {
    ExpectFrame(programOptions.deluxe ? "Tintamo DELUXE Setup" : "Tintamo Setup", "Setup Menu", "");
  }

  SetupParams stored;
};

// A new user's first start: every screen of the plain setup, walked with
// the keyboard, and the record it writes.
TEST_F(SetupRunTest, FirstRunWalksEveryScreen) {
  // The file holds the defaults, first-run marker included, as a new user would have it.
  StoreRecord();
  Then([&] {
    ExpectMenu();
    const char* menu[] = {"Show Current Setup", "Change Input Device", "Change Display Mode",
                          "Change Printer Setup", "Change Printing Options"};
    // Entries stand on every second row, 5 to 13. The blank row 15 then sets the exit entry on row
    // 17 apart.
    for (int i = 0; i < 5; ++i) ExpectEntry(6, 5 + 2 * i, i + 1, menu[i], i == 0);
    EXPECT_EQ(Row(15), std::string(40, ' '));
    ExpectEntry(6, 17, 6, "Exit/Save Setup");
    // The bar is one blank wider than the text on both sides: the 18 characters of "Show Current
    // Setup" fill columns 10 to 27, so the bar runs from 9 to 28.
    EXPECT_EQ(AttrAt(9, 5), 0x70);   // the leading space
    EXPECT_EQ(AttrAt(28, 5), 0x70);  // the trailing space
    EXPECT_EQ(AttrAt(29, 5), 0x07);
    EXPECT_EQ(Row(2), std::string(40, char(0xC4)));
    EXPECT_EQ(Row(22), std::string(40, char(0xC4)));
    SaveScreenshot("01-setup-menu");
    Type({'1', kEnter});
  });
  Then([&] {
    ExpectFrame("Tintamo Setup", "Show Current Setup", "Esc: Setup Menu", "Press Return for Setup Menu.", "");
    EXPECT_EQ(TextAt(0, 4), "Input Device:");
    EXPECT_EQ(TextAt(0, 6), "     Automatic");
    EXPECT_EQ(TextAt(0, 8), "Display Mode:");
    EXPECT_EQ(TextAt(0, 10), "     Automatic");
    EXPECT_EQ(TextAt(0, 12), "Printer/Device:");
    EXPECT_EQ(TextAt(0, 14), "     No printer");
    // Without a printer there is no port to show, and the printing option is left out too.
    for (int row = 15; row <= 19; ++row) EXPECT_EQ(TextAt(0, row), "") << row;
    SaveScreenshot("02-show-current-setup");
    // The screen accepts Return but not 'x'; the next step finds the one error tone it caused.
    Type({'x', kEnter});
  });
  Then([&] {
    EXPECT_EQ(ErrorTones(), 1);
    ExpectMenu();
    Type({'2', kEnter});
  });
  Then([&] {
    ExpectFrame("Tintamo Setup", "Select Input Device", "Esc: Setup Menu");
    ExpectEntry(13, 5, 1, "Automatic", true);
    ExpectEntry(13, 7, 2, "Mouse");
    ExpectEntry(13, 11, 4, "Keyboard");
    EXPECT_EQ(TextAt(0, 16), "Note: Automatic will search first for a");
    EXPECT_EQ(TextAt(0, 19), "not work (it may even hang the program.)");
    EXPECT_EQ(TextAt(0, 21), "the exact input device above.");
    SaveScreenshot("03-select-input-device");
    // A digit moves the highlight and Return confirms it. '2' picks Mouse, stored as 1 because
    // stored choices count from 0; the second pair then works on the menu and opens the display
    // modes.
    Type({'2', kEnter, '3', kEnter});
  });
  Then([&] {
    ExpectFrame("Tintamo Setup", "Select Display Mode", "Esc: Setup Menu");
    ExpectEntry(8, 8, 1, "Automatic", true);
    ExpectEntry(8, 14, 4, "16 color Tandy 1000");
    EXPECT_EQ(TextAt(0, 16), "");  // no MCGA without its switch
    SaveScreenshot("04-select-display-mode");
    Type({'3', kEnter, '4', kEnter});
  });
  Then([&] {
    ExpectFrame("Tintamo Setup", "Change Printer Setup", "Esc: Setup Menu");
    // A page holds eight printers, so 17 entries need three pages: 0 to 7, 8 to 15, and 16 alone.
    EXPECT_EQ(TextAt(0, 3), "Page: 1 of 3");
    ExpectEntry(0, 7, 1, "Turn Page...");
    EXPECT_EQ(TextAt(0, 8), "");
    ExpectEntry(0, 9, 2, "No printer", true);
    // Number 9 is the last on a page. Number 2 is entry 0, the no-printer line, so number 9 is
    // entry 7, which is "Printer 7".
    ExpectEntry(0, 16, 9, "Printer 7");
    SaveScreenshot("05-change-printer-setup");
    Type({'1', kEnter});
  });
  Then([&] {
    EXPECT_EQ(TextAt(0, 3), "Page: 2 of 3");
    // The stored printer is not on this page, so the highlight falls on the page turner.
    ExpectEntry(0, 7, 1, "Turn Page...", true);
    ExpectEntry(0, 9, 2, "Printer 8");
    // The second page starts with entry 8 as number 2, so number 3 is entry 9, "Printer 9".
    Type({'3', kEnter});
  });
  Then([&] {
    ExpectFrame("Tintamo Setup", "Select Device", "Esc: Change Printer");
    ExpectEntry(15, 7, 1, "LPT1:", true);
    ExpectEntry(15, 15, 5, "PRN:");
    SaveScreenshot("06-select-device");
    Type({'3', kEnter, '5', kEnter});
  });
  Then([&] {
    ExpectFrame("Tintamo Setup", "Printing Options", "Esc: Setup Menu");
    ExpectEntry(3, 8, 1, "Print Picture Only", true);
    ExpectEntry(3, 14, 4, "Print Picture with Message");
    EXPECT_EQ(TextAt(0, 16), "");
    SaveScreenshot("07-printing-options");
    Type({'4', kEnter});
  });
  Then([&] {
    ExpectFrame("Tintamo Setup", "Message Option", "Esc: Printing Options", "Press Return for Setup Menu.",
                "");
    EXPECT_EQ(TextAt(0, 10), "  Edit the 'message.txt' file on");
    EXPECT_EQ(TextAt(0, 13), "  with your picture!");
    SaveScreenshot("11-message-option");
    // The message option was confirmed already; the calendar chosen now replaces it, and the saved
    // record must show the calendar.
    Type({kEnter, '5', kEnter, '2', kEnter});
  });
  Then([&] {
    ExpectFrame("Tintamo Setup", "Enter Date", "Esc: Printing Options", "Enter the month and year.",
                "Then press Return.");
    EXPECT_EQ(TextAt(0, 10), "  Enter Month and Year for Calendar:");
    EXPECT_EQ(TextAt(0, 12), "  MM-YYYY");
    // The cursor waits on the first M of the "MM-YYYY" pattern.
    EXPECT_EQ(machine->video.cursorColumn, 2);
    EXPECT_EQ(machine->video.cursorRow, 12);
    SaveScreenshot("08-enter-date");
    // Only the six digits are typed; the dash belongs to the pattern. They must come out as June,
    // 2027.
    Type("062027");
    Type({kEnter, '1', kEnter});
  });
  Then([&] {
    EXPECT_EQ(TextAt(0, 14), "     Printer 9");
    EXPECT_EQ(TextAt(0, 15), "       (COM1:)");
    EXPECT_EQ(TextAt(0, 17), "     Print Picture with Calendar");
    EXPECT_EQ(TextAt(0, 18), "       (June, 2027)");
    EXPECT_EQ(TextAt(0, 6), "     Mouse");
    EXPECT_EQ(TextAt(0, 10), "     16 color EGA");
    Type({kEscape, '6', kEnter});
  });
  Then([&] {
    // The closing screen stays for two seconds before the file is written.
    ExpectFrame("Tintamo Setup", "Save/Exit", "", "Saving new setup...", "");
    EXPECT_NE(TextAt(0, 10), "");
    EXPECT_NE(TextAt(0, 13), "");
    // The file still holds the old record, marker included, while the closing screen is up. This
    // step can see that because steps also run during a pause.
    EXPECT_EQ(ReadBookFile("parm.dat"), Bytes(kDefaultSetupParams));
    SaveScreenshot("12-save-exit");
  });
  RunSetup(0);

  SetupParams expected = kDefaultSetupParams;
  // Stored choices are one less than the numbers typed: EGA was number 3, and the port 2 below was
  // number 3 as well. The first-run marker is gone from the value.
  expected.displayChoice = 2;
  expected.printerProfile = 9;  // "I", the letter of Printer 9
  expected.printerEntry = 9;
  expected.printerPort = 2;
  expected.printOption = 1;
  expected.calendarMonth = 6;
  expected.calendarYear = 2027;
  expected.inputChoice = 1;
  EXPECT_EQ(ReadBookFile("parm.dat"), Bytes(expected));
  // A scenario that ended early would leave steps behind, and their checks would have been skipped
  // silently.
  EXPECT_TRUE(steps.empty());
  EXPECT_FALSE(BookFileExists("parm.tmp"));
}

// The deluxe setup with every switch: the banner screens and the banner
// line of "Show Current Setup".
TEST_F(SetupRunTest, DeluxeBannerPath) {
  programOptions.offerMcga = programOptions.offerSideways = programOptions.deluxe = 1;
  stored.displayChoice = 4;
  stored.printerEntry = 3;
  stored.printerProfile = 3;
  StoreRecord();
  const std::string message30 = "Happy birthday, dear Grandma!!";
  // The length matters for the columns counted below, where the message and its brackets must fit
  // a row of 40.
  ASSERT_EQ(message30.size(), 30u);
  Then([&] {
    ExpectMenu();
    Type({'3', kEnter});
  });
  Then([&] {
    // The fifth mode moves the list up one row to keep it centred: it runs from row 7 to 15 here,
    // and from 8 to 14 with four modes.
    ExpectEntry(8, 15, 5, "256 color MCGA", true);
    Type({kEscape, '5', kEnter});
  });
  Then([&] {
    // Six options start on row 6 where four start on row 8, for the same centring.
    ExpectEntry(3, 6, 1, "Print Picture Only", true);
    ExpectEntry(3, 14, 5, "Print Sideways Picture Only");
    ExpectEntry(3, 16, 6, "Print Picture with Banner");
    Type({'6', kEnter});
  });
  Then([&] {
    ExpectFrame("Tintamo DELUXE Setup", "Enter Message", "Esc: Printing Options", "Enter the banner message.",
                "Then press Return.");
    EXPECT_EQ(TextAt(0, 10), "  Enter Banner Message:");
    EXPECT_EQ(Row(12), "( Happy Birthday!                      )");
    SaveScreenshot("09-enter-message");
    // Code 24 is Ctrl+X. It empties the field, so the new message replaces "Happy Birthday!"
    // instead of being mixed with it.
    Type({24});
    Type(message30);
    Type({kEnter});
  });
  Then([&] {
    ExpectFrame("Tintamo DELUXE Setup", "Select Banner Size", "Esc: Enter Message");
    ExpectEntry(11, 9, 1, "Large Banner", true);
    ExpectEntry(11, 13, 3, "Small Banner");
    SaveScreenshot("10-select-banner-size");
    // Leaving the size screen goes back to the message, which must still hold the text just
    // confirmed.
    Type({kEscape});
  });
  Then([&] {
    EXPECT_EQ(Row(12), "( " + message30 + "       )");
    // Return accepts the message unchanged. Up from the first size wraps to the last, Small
    // Banner, stored as 2.
    Type({kEnter, kUp, kEnter, '1', kEnter});
  });
  Then([&] {
    EXPECT_EQ(TextAt(0, 10), "     256 color MCGA");
    EXPECT_EQ(TextAt(0, 17), "     Print Picture with Banner");
    // Six blanks, the bracketed 30 characters and two more blanks make exactly 40 columns.
    EXPECT_EQ(Row(18), std::string(6, ' ') + "(" + message30 + ")  ");
    EXPECT_EQ(TextAt(0, 19), "       Small Banner");
    Type({kEnter, '6', kEnter});
  });
  RunSetup(1);
  const SetupParams written = Written();
  EXPECT_EQ(written.printOption, 5);
  EXPECT_EQ(written.bannerSize, 2);
  EXPECT_EQ(std::string(written.bannerText), message30);
  EXPECT_EQ(written.displayChoice, 4);
}

TEST_F(SetupRunTest, EscapeKeepsWhatWasConfirmed) {
  // None of these values is a default choice the test could meet by chance, so a lost one shows in
  // the record read at the end.
  stored.calendarMonth = 3;
  stored.calendarYear = 1999;
  stored.printerEntry = 9;
  stored.printerPort = 1;
  StoreRecord();
  Then([&] {
    Type({kEscape});  // only the error tone on the setup menu
  });
  Then([&] {
    EXPECT_EQ(ErrorTones(), 1);
    ExpectMenu();
    ExpectEntry(6, 5, 1, "Show Current Setup", true);
    // Calendar, then Escape on the date: back to the options, option kept.
    Type({'5', kEnter, '2', kEnter, '1', kEscape});
  });
  Then([&] {
    ExpectFrame("Tintamo Setup", "Printing Options", "Esc: Setup Menu");
    ExpectEntry(3, 10, 2, "Print Picture with Calendar", true);
    // A printer chosen, then Escape on its port: back to the printer page,
    // opened on the printer just chosen.
    Type({kEscape, '4', kEnter});
  });
  Then([&] {
    // Entry 9 lies on the second page, which starts at entry 8, so the screen opens there with the
    // highlight on number 3, row 10.
    EXPECT_EQ(TextAt(0, 3), "Page: 2 of 3");
    ExpectEntry(0, 10, 3, "Printer 9", true);
    Type({'1', kEnter});
  });
  Then([&] {
    EXPECT_EQ(TextAt(0, 3), "Page: 3 of 3");
    // The last page holds just entry 16, so the row below it is blank.
    ExpectEntry(0, 9, 2, "Printer 16");
    EXPECT_EQ(TextAt(0, 10), "");
    Type({'2', kEnter});
  });
  Then([&] {
    ExpectFrame("Tintamo Setup", "Select Device", "Esc: Change Printer");
    ExpectEntry(15, 9, 2, "LPT2:", true);
    // '5' merely moves the highlight to PRN:. Without Return the stored port stays 1.
    Type({'5', kEscape});
  });
  Then([&] {
    EXPECT_EQ(TextAt(0, 3), "Page: 3 of 3");
    // The printer was confirmed before the port screen opened, so Escape there does not undo it.
    ExpectEntry(0, 9, 2, "Printer 16", true);
    Type({kEscape, '6', kEnter});
  });
  RunSetup(1);
  const SetupParams written = Written();
  EXPECT_EQ(written.printOption, 1);
  EXPECT_EQ(written.calendarMonth, 3);
  EXPECT_EQ(written.calendarYear, 1999);
  EXPECT_EQ(written.printerEntry, 16);
  EXPECT_EQ(written.printerProfile, 6);  // "F"
  EXPECT_EQ(written.printerPort, 1);
}

// The first-run marker is dropped from what is written; the choice is its
// low seven bits.
TEST_F(SetupRunTest, WritesTheChoiceWithoutTheFirstRunMarker) {
  // 0x0083 is the marker 0x80 plus choice 3, so 3 is written. 0x8001 is negative and no first run,
  // so it passes through unchanged.
  const struct {
    uint16_t stored;
    int16_t written;
  } cases[] = {{0x0080, 0}, {0x0083, 3}, {0x0002, 2}, {0x8001, int16_t(0x8001)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    stored.displayChoice = int16_t(c.stored);
    // The run before this one has rewritten parm.dat, so each case stores its own record again.
    StoreRecord();
    Type({'6', kEnter});
    RunSetup(1);
    EXPECT_EQ(Written().displayChoice, c.written);
  }
}

// Start-up leaves the closing screen up for two seconds; the drawing
// screen goes back at once.
TEST_F(SetupRunTest, TwoSecondPauseOnlyFromStartUp) {
  for (int fromDrawingScreen : {0, 1}) {
    SCOPED_TRACE(fromDrawingScreen);
    StoreRecord();
    uint64_t exitChosenAt = 0;
    Then([&] {
      // The clock is read when the menu waits for a key, so the time spent on starting up is not
      // counted.
      exitChosenAt = host.nowMicros;
      Type({'6', kEnter});
    });
    RunSetup(fromDrawingScreen);
    const uint64_t elapsed = host.nowMicros - exitChosenAt;
    if (fromDrawingScreen) {
      EXPECT_LT(elapsed, 500000u);
      // The message of the closing screen must not be on the display at all.
      EXPECT_EQ(TextAt(0, 10), "");
    } else {
      EXPECT_GE(elapsed, 2000000u);
      // The upper limit leaves half a second for the work around the pause.
      EXPECT_LT(elapsed, 2500000u);
    }
  }
}

// Deluxe alone adds nothing: the banner is the sixth option, behind the sideways one. With
// sideways emptied, the list already ends after four entries. Both switches together give six.
TEST_F(SetupRunTest, SwitchesDecideTheOfferedEntries) {
  const struct {
    int16_t mcga, sideways, deluxe;
    int displayModes, printOptions;
  } cases[] = {
      {0, 0, 0, 4, 4}, {1, 0, 0, 5, 4}, {0, 1, 0, 4, 5}, {0, 1, 1, 4, 6}, {0, 0, 1, 4, 4},
  };
  // A list ends at its first empty text, so emptying an entry also hides all that follow it.
  auto count = [](const char* const* entries) {
    int n = 0;
    while (entries[n][0]) ++n;
    return n;
  };
  for (const auto& c : cases) {
    // The turn before has emptied entries; they must come back first, or a switch turned on now
    // would find its entry still blank.
    RestoreSwitchEntries();
    programOptions.offerMcga = c.mcga;
    programOptions.offerSideways = c.sideways;
    programOptions.deluxe = c.deluxe;
    // The entries are emptied according to the switches, so these must be set before this call.
    EmptySwitchEntries();
    EXPECT_EQ(count(displayModeEntries), c.displayModes);
    EXPECT_EQ(count(printOptionEntries), c.printOptions);
  }
}

// Stored choices that the lists no longer offer are shown as they are on
// "Show Current Setup" and highlight the first entry of their list.
TEST_F(SetupRunTest, StoredChoicesThatAreNotOffered) {
  stored.displayChoice = 4;  // MCGA, without its switch
  stored.printerEntry = 40;  // beyond the 17 entries of printers.txt
  stored.printOption = 5;    // banner, without the deluxe switch
  std::strcpy(stored.bannerText, "Hello");
  stored.inputChoice = 9;
  StoreRecord();
  Then([&] { Type({'1', kEnter}); });
  Then([&] {
    // Input choice 9 has no name in the list and is shown as a question mark, whereas the display
    // mode below keeps its name although it is not offered.
    EXPECT_EQ(TextAt(0, 6), "     ?");
    EXPECT_EQ(TextAt(0, 10), "     256 color MCGA");
    EXPECT_EQ(TextAt(0, 14), "     (not in printers.txt)");
    EXPECT_EQ(TextAt(0, 17), "     Print Picture with Banner");
    EXPECT_EQ(TextAt(0, 18), "       (Hello)");
    Type({kEnter, '3', kEnter});
  });
  Then([&] {
    ExpectEntry(8, 8, 1, "Automatic", true);
    Type({kEscape, '4', kEnter});
  });
  Then([&] {
    EXPECT_EQ(TextAt(0, 3), "Page: 1 of 3");
    // Entry 40 is on none of the three pages, so the first page opens with the page turner
    // highlighted.
    ExpectEntry(0, 7, 1, "Turn Page...", true);
    Type({kEscape, '5', kEnter});
  });
  Then([&] {
    ExpectEntry(3, 8, 1, "Print Picture Only", true);
    Type({kEscape, '6', kEnter});
  });
  RunSetup(1);
  // Escape changed nothing: the stored values are written back as they were.
  EXPECT_EQ(ReadBookFile("parm.dat"), Bytes(stored));
}

TEST_F(SetupRunTest, NoPrinterSkipsThePortScreen) {
  stored.printerEntry = 5;
  stored.printerProfile = 5;
  StoreRecord();
  // Three turns of the page wrap from the last page back to the first.
  Then([&] {
    // The first visit is left with Escape and must not disturb the second. That one opens on page
    // 1, since entry 5 is there, and turns through pages 2 and 3 to page 1, where number 2 is "No
    // printer".
    Type({'4', kEnter, kEscape, '4', kEnter, '1', kEnter, '1', kEnter, '1', kEnter, '2', kEnter});
  });
  Then([&] {
    // The menu follows directly; a port screen in between would fail here.
    ExpectMenu();
    Type({'1', kEnter});
  });
  Then([&] {
    EXPECT_EQ(TextAt(0, 14), "     No printer");
    EXPECT_EQ(TextAt(0, 15), "");
    EXPECT_EQ(TextAt(0, 17), "");
    Type({kEnter, '6', kEnter});
  });
  RunSetup(1);
  EXPECT_EQ(Written().printerEntry, 0);
  // The profile follows the newly chosen line, whose letter is A, and does not keep the old 5.
  EXPECT_EQ(Written().printerProfile, 1);
}

// A line without a name still takes its place and number on the page.
TEST_F(SetupRunTest, PrinterWithoutANameIsStillListed) {
  // The first line has a letter but no name, the second a small letter and two blanks, and "^"
  // ends the list.
  WriteBookFile("printers.txt", "A\r\nb  Spaced\r\n^\r\n");
  StoreRecord();
  Then([&] { Type({'4', kEnter}); });
  Then([&] {
    EXPECT_EQ(TextAt(0, 3), "Page: 1 of 1");
    ExpectEntry(0, 9, 2, "(unnamed)", true);
    ExpectEntry(0, 10, 3, "Spaced");
    // Number 3 is entry 1, and the fifth port is stored as 4; '6' then saves from the menu.
    Type({'3', kEnter, '5', kEnter, '6', kEnter});
  });
  RunSetup(1);
  EXPECT_EQ(Written().printerEntry, 1);
  // The small letter b counts like B.
  EXPECT_EQ(Written().printerProfile, 2);
  EXPECT_EQ(Written().printerPort, 4);
}

// parm.dat that cannot be written: the user is told and may try again; the
// settings stay in memory either way.
TEST_F(SetupRunTest, FailedSaveIsToldAndCanBeRetried) {
  StoreRecord();
  // A directory with the temporary file's name makes each save fail for as long as it stands.
  std::filesystem::create_directory(bookDir / "parm.tmp");
  Type({'2', kEnter, '4', kEnter, '6', kEnter});
  Then([&] {
    EXPECT_EQ(TextAt(0, 23), "The setup could not be saved!");
    EXPECT_EQ(TextAt(0, 24), "Return: try again.  Esc: go on.");
    EXPECT_EQ(ErrorTones(), 1);
    // The obstacle is still there, so this second attempt must fail too and sound a second tone.
    Type({kEnter});
  });
  Then([&] {
    EXPECT_EQ(ErrorTones(), 2);
    // The directory has to go before Return is used, so that the third attempt succeeds.
    std::filesystem::remove(bookDir / "parm.tmp");
    Type({kEnter});
  });
  RunSetup(1);
  EXPECT_EQ(Written().inputChoice, 3);
  EXPECT_EQ(setupParams.inputChoice, 3);
}

TEST_F(SetupRunTest, FailedSaveCanBeLeftWithEscape) {
  StoreRecord();
  std::filesystem::create_directory(bookDir / "parm.tmp");
  Type({'2', kEnter, '4', kEnter, '6', kEnter});
  Then([&] { Type({kEscape}); });
  RunSetup(1);
  EXPECT_EQ(ErrorTones(), 1);
  // Nothing was written, so the file keeps even its first-run marker.
  EXPECT_EQ(ReadBookFile("parm.dat"), Bytes(kDefaultSetupParams));
  // The choice confirmed in this session stays in force in memory although it did not reach the
  // disk.
  EXPECT_EQ(setupParams.inputChoice, 3);
}

// Closing the window in the middle of the setup saves what was confirmed
// so far and ends the program normally.
TEST_F(SetupRunTest, HostCloseSavesAndEnds) {
  StoreRecord();
  // Choosing the calendar confirms the option before the date is asked for, so it belongs to what
  // must be saved.
  Then([&] { Type({'5', kEnter, '2', kEnter}); });
  Then([&] {
    ExpectFrame("Tintamo Setup", "Enter Date", "Esc: Printing Options", "Enter the month and year.",
                "Then press Return.");
    // The window closes while the date screen waits, with no date confirmed.
    host.quit = true;
  });
  // -1 remains if RunSetup returns without ending the program, and the check for status 0 then
  // fails.
  int status = -1;
  try {
    RunSetup(0);
  } catch (const ProgramExited& e) {
    status = e.status;
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Written().printOption, 1);
  EXPECT_TRUE(steps.empty());
}

}  // namespace
