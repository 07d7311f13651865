/*
 * Feeds typed keys to the setup program's text helpers and checks what they leave on the 40-column
 * screen, in the edited text and in the error tones. Keys are queued with Type before the helper
 * is called, because the call returns only on a finishing key such as Enter or Escape. Where a
 * test wants to look at a menu or field that is still open, it queues no finishing key and runs
 * the call under RunUntilKeysRunOut. The table tests reuse one fixture for all their rows, so
 * shared state such as the screen, the sounds, insertMode and setupParams is set again before a
 * row that depends on it.
 */
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos_exit.h"
#include "platform/platform_context.h"
#include "setup/choose_from_list.h"
#include "setup/setup_record.h"
#include "setup/text_fields.h"
#include "setup/text_screen.h"
#include "setup_fixture.h"

namespace {

using TextToolsTest = SetupTest;

// Adding 256 keeps extended keys clear of the character codes 0 to 255: Ext(0x47) is 327, while a
// plain 0x47 is the letter 'G'.
constexpr int Ext(int scan) { return 256 + scan; }

TEST_F(TextToolsTest, FrameLayout) {
  DrawSetupFrame("Tintamo Setup", "Select Device", "Esc: Change Printer", "Bottom one", "Bottom two");
  EXPECT_EQ(machine->video.Mode(), 0x01);
  EXPECT_EQ(TextAt(0, 0), "Tintamo Setup");
  // The second text ends at the right edge: 13 characters, 8 blanks and 19 characters make 40.
  EXPECT_EQ(Row(1), "Select Device" + std::string(8, ' ') + "Esc: Change Printer");
  EXPECT_EQ(Row(2), std::string(40, char(0xC4)));
  EXPECT_EQ(Row(22), std::string(40, char(0xC4)));
  EXPECT_EQ(TextAt(0, 23), "Bottom one");
  EXPECT_EQ(TextAt(0, 24), "Bottom two");
  EXPECT_EQ(AttrAt(39, 2), 0x07);
  // Bit 5 of the cursor start value turns the hardware cursor off.
  EXPECT_EQ(machine->video.cursorStart, 0x20);
}

// A long printer name from a user's printers.txt must not spill into the
// next row.
TEST_F(TextToolsTest, PutEntryStopsAtTheRowEnd) {
  ClearTextScreen();
  // An entry at column 3 has its leading space there and its text from column 4, so 36 of the 45
  // letters fit and 9 are dropped.
  const std::string name(45, 'n');
  PutEntry(3, 7, name.c_str(), true);
  EXPECT_EQ(Row(7), "    " + std::string(36, 'n'));
  // The highlight has to reach the last column but, like the text, must not run on into row 8.
  EXPECT_EQ(AttrAt(39, 7), 0x70);
  EXPECT_EQ(Row(8), std::string(40, ' '));
  EXPECT_EQ(AttrAt(0, 8), 0x07);
}

TEST_F(TextToolsTest, ReadKeyGivesExtendedKeysAbove256) {
  Type({'a', Ext(0x48), 13});
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), kKeyUp);
  EXPECT_EQ(ReadKey(), kKeyEnter);
}

// The key read of the setup screens waits where the quit request is
// delivered, so a closing window does not leave it waiting.
TEST_F(TextToolsTest, ReadKeyEndsThroughTheQuitHandlerWhenTheHostCloses) {
  // The unary plus turns the lambda into a plain function pointer. Status 4 differs from the
  // initial -1, so a ReadKey that simply returned would fail the test.
  SetQuitHandler(+[] { DosExit(4); });
  host.quit = true;
  int status = -1;
  try {
    ReadKey();
  } catch (const ProgramExited& e) {
    status = e.status;
  }
  EXPECT_EQ(status, 4);
}

// Where the entries go: number at the column, text behind a leading space
// three columns on; gaps take a row without a number.
TEST_F(TextToolsTest, ChooseFromListPlacesAndNumbersEntries) {
  // A -1 for column or firstRow asks for centring. Three entries at spacing 2 cover 3 * 2 - 1 = 5
  // rows and start at (18 - 5) / 2 + 3 = 9. The seven of the setup menu cover 13 and start at (18
  // - 13) / 2 + 3 = 5; the gap uses up row 15, so the sixth number stands on row 17.
  const struct {
    std::vector<const char*> entries;
    int spacing, column, firstRow;
    // (column of the number, row) of each numbered entry, and its digit
    std::vector<std::pair<int, int>> places;
  } cases[] = {
      // three entries, widest 13, centred
      {{"Large Banner", "Medium Banner", "Small Banner", ""}, 2, -1, -1, {{11, 9}, {11, 11}, {11, 13}}},
      // the setup menu: seven entries with a gap, spacing 2
      {{"Show Current Setup", "Change Input Device", "Change Display Mode", "Change Printer Setup",
        "Change Printing Options", " ", "Exit/Save Setup", ""},
       2,
       -1,
       -1,
       {{6, 5}, {6, 7}, {6, 9}, {6, 11}, {6, 13}, {6, 17}}},
      // a gap with spacing 1, fixed column and row
      {{"Turn Page...", "                           ", "First", "Second", ""},
       1,
       0,
       7,
       {{0, 7}, {0, 9}, {0, 10}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries[0]);
    ClearTextScreen();
    std::vector<const char*> entries = c.entries;
    Type({13});
    EXPECT_EQ(ChooseFromList(0, c.spacing, c.column, c.firstRow, entries.data()), 0);
    int n = 0;
    // i walks over all entries up to the empty string that ends the list, p only over the numbered
    // ones. A new case needs one place for each numbered entry, as places is indexed before the
    // counts are compared.
    for (size_t i = 0, p = 0; entries[i][0]; ++i) {
      if (entries[i][0] == ' ') continue;
      const auto [col, row] = c.places[p++];
      EXPECT_EQ(CharAt(col, row), '1' + n) << entries[i];
      EXPECT_EQ(CharAt(col + 1, row), '.');
      EXPECT_EQ(CharAt(col + 3, row), ' ');
      EXPECT_EQ(TextAt(col + 4, row), entries[i]);
      EXPECT_EQ(AttrAt(col + 4, row), n == 0 ? 0x70 : 0x07);
      // The highlight also covers one cell behind the text.
      EXPECT_EQ(AttrAt(col + 4 + int(std::strlen(entries[i])), row), n == 0 ? 0x70 : 0x07);
      ++n;
    }
    EXPECT_EQ(n, int(c.places.size()));
  }
  // The gap row of the last case stays empty.
  EXPECT_EQ(Row(8), std::string(40, ' '));
}

TEST_F(TextToolsTest, ChooseFromListKeys) {
  const char* five[] = {"One", "Two", "Three", "Four", "Five", ""};
  // initial and result count from 0 while the digits on the screen count from 1, so '4' gives 3.
  // Escape gives -1 wherever the highlight is.
  const struct {
    const char* name;
    int initial;
    std::vector<int> keys;
    int result;
    int errorTones;
  } cases[] = {
      {"enter keeps the initial", 2, {13}, 2, 0},
      {"digit moves, enter confirms", 0, {'4', 13}, 3, 0},
      {"digit out of range refused", 1, {'7', '0', 13}, 1, 2},
      {"up on the first wraps to the last", 0, {Ext(0x48), 13}, 4, 0},
      {"down on the last wraps to the first", 4, {Ext(0x50), 13}, 0, 0},
      {"left and right move too", 2, {Ext(0x4D), Ext(0x4D), Ext(0x4B), 13}, 3, 0},
      {"other keys refused", 0, {'a', Ext(0x47), 13}, 0, 2},
      {"escape", 3, {'1', 27}, -1, 0},
      {"initial not offered highlights the first", 7, {13}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.sounds.clear();
    ClearTextScreen();
    for (int key : c.keys) Type({key});
    EXPECT_EQ(ChooseFromList(c.initial, 2, -1, -1, five), c.result);
    EXPECT_EQ(ErrorTones(), c.errorTones);
  }
}

TEST_F(TextToolsTest, ChooseFromListMovesTheHighlight) {
  const char* three[] = {"Alpha", "Beta", "Gamma", ""};
  ClearTextScreen();
  // Without Enter the list is still open when the keys run out, so the moved highlight can be
  // examined.
  Type({'3'});
  EXPECT_TRUE(RunUntilKeysRunOut([&] { ChooseFromList(0, 2, -1, -1, three); }));
  // Centred: widest 5, column 15; first row (18 - 5) / 2 + 3 = 9.
  EXPECT_EQ(AttrAt(19, 9), 0x07);
  // The third entry is on row 9 + 2 * 2 = 13. Its bar runs from the leading space at column 18
  // over "Gamma" at 19 to 23 to the trailing space at 24.
  EXPECT_EQ(AttrAt(18, 13), 0x70);
  EXPECT_EQ(AttrAt(24, 13), 0x70);
  EXPECT_EQ(AttrAt(25, 13), 0x07);
}

struct EditCase {
  const char* name;
  // At most 36 characters, since it is copied into a 37-byte buffer.
  std::string start;
  bool insert;
  std::vector<int> keys;  // Enter is added at the end
  std::string result;
  int errorTones;
};

TEST_F(TextToolsTest, EditTextKeys) {
  const std::string full36(36, 'x');
  const std::string full35(35, 'x');
  // Overwriting keeps the length at 36, which is why a full text still accepts it where an insert
  // is refused.
  const std::string y36 = "y" + full36.substr(1);
  const std::string full35y = full35 + "y";
  // Editing starts behind the last character, and key 2 goes to position 0. In "delete inside" the
  // cursor goes from 4 to 0, then right to 1, and the delete takes out the 'b', leaving "acd".
  const EditCase cases[] = {
      {"typing at the end", "ab", false, {'c', 'd'}, "abcd", 0},
      {"overwrite inside", "abcd", false, {Ext(0x47), 'X', 'Y'}, "XYcd", 0},
      {"insert inside", "abcd", true, {Ext(0x47), 'X'}, "Xabcd", 0},
      {"insert toggled by Tab", "abcd", false, {9, Ext(0x47), 'X'}, "Xabcd", 0},
      {"backspace", "abcd", false, {8, 8}, "ab", 0},
      {"backspace at 0", "ab", false, {2, 8}, "ab", 1},
      {"delete inside", "abcd", false, {2, Ext(0x4D), Ext(0x53)}, "acd", 0},
      {"ctrl+d at the end does nothing", "abcd", false, {4}, "abcd", 0},
      {"delete at 0 only sounds", "abcd", false, {Ext(0x47), Ext(0x53)}, "abcd", 1},
      {"left at 0 and right at the end", "ab", false, {Ext(0x4D), 2, Ext(0x4B)}, "ab", 2},
      {"ctrl+x empties", "abcd", false, {24, 'z'}, "z", 0},
      {"ctrl+r restores", "abcd", false, {24, 'z', 18}, "abcd", 0},
      {"end and ctrl+n go to the end", "ab", false, {2, Ext(0x4F), 'c', 2, 14, 'd'}, "abcd", 0},
      {"control and extended keys and DEL refused", "ab", false, {1, Ext(0x3B), 127}, "ab", 3},
      {"code page letters typed", "ab", false, {0x84, 0xE1}, "ab\x84\xE1", 0},
      {"insert refuses a 37th character", full36, true, {2, 'y'}, full36, 1},
      {"overwrite inside a full text", full36, false, {2, 'y'}, y36, 0},
      {"no character past the maximum", full36, false, {'y'}, full36, 1},
      {"insert fills the last place", full35, true, {'y'}, full35y, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.sounds.clear();
    // The Tab row leaves the mode switched, so it must be set for each row.
    insertMode = c.insert;
    char text[37] = {};
    std::strcpy(text, c.start.c_str());
    ClearTextScreen();
    for (int key : c.keys) Type({key});
    Type({13});
    EXPECT_EQ(EditText(2, 12, 36, text), 13);
    EXPECT_EQ(text, c.result);
    EXPECT_EQ(ErrorTones(), c.errorTones);
    // The screen must agree with the buffer, so a shortened text may not leave old letters behind
    // it.
    EXPECT_EQ(TextAt(2, 12), c.result);
    EXPECT_EQ(machine->video.cursorStart, 0x20);
  }
}

TEST_F(TextToolsTest, EditTextEscapeKeepsTheEditsAndTheBytesBehind) {
  char text[37] = "abcdef";
  // This byte lies behind the terminator at index 6. Finding it unchanged shows that the editor
  // does not clear the rest of the buffer. Escape ends the edit without bringing back the three
  // deleted letters.
  text[10] = 'q';
  Type({8, 8, 8, 27});
  EXPECT_EQ(EditText(2, 12, 36, text), 27);
  EXPECT_STREQ(text, "abc");
  EXPECT_EQ(text[10], 'q');
}

TEST_F(TextToolsTest, EditTextShowsTheCursorAtThePosition) {
  char text[37] = "hello";
  Type({Ext(0x4B), Ext(0x4B)});
  EXPECT_TRUE(RunUntilKeysRunOut([&] { EditText(2, 12, 36, text); }));
  // The cursor starts behind "hello" at position 5, and two steps left bring it to 3.
  EXPECT_EQ(machine->video.cursorColumn, 2 + 3);
  EXPECT_EQ(machine->video.cursorRow, 12);
  EXPECT_EQ(machine->video.cursorStart, 6);
  EXPECT_EQ(machine->video.cursorEnd, 7);
}

TEST_F(TextToolsTest, InsertModeIsSharedBetweenFields) {
  char text[37] = "ab";
  Type({Ext(0x52), 13});
  EditText(0, 5, 36, text);
  EXPECT_TRUE(insertMode);
  // The second call must start in the mode the first one left: inserting at 0 gives "Xab",
  // overwriting would give "Xb".
  Type({2, 'X', 13});
  EditText(0, 5, 36, text);
  EXPECT_STREQ(text, "Xab");
}

TEST_F(TextToolsTest, EditDateKeys) {
  // A refused Enter sounds a tone and puts the cursor back to position 0. Position 2 is the
  // separator and is stepped over both ways. In "correcting a typed date" the '0' turns "13-1990"
  // into "03-1990" and moves to 1; five steps right then visit 3, 4, 5, 6 and 7, where Enter is
  // accepted.
  const struct {
    const char* name;
    std::vector<int> keys;
    int result;  // 13, or 0 when the keys ran out (still editing)
    const char* shown;
    int position;
    int month, year;  // stored on success
    int errorTones;
  } cases[] = {
      {"a full date", {'1', '2', '1', '9', '9', '0', 13}, 13, "12-1990", 7, 12, 1990, 0},
      {"month 13 refused", {'1', '3', '1', '9', '9', '0', 13}, 0, "13-1990", 0, 0, 0, 1},
      {"month 0 refused", {'0', '0', '2', '0', '0', '0', 13}, 0, "00-2000", 0, 0, 0, 1},
      {"year 0 refused", {'0', '1', '0', '0', '0', '0', 13}, 0, "01-0000", 0, 0, 0, 1},
      {"not at the end", {'0', '1', '2', 13}, 0, "01-2YYY", 0, 0, 0, 1},
      {"right on a letter", {Ext(0x4D)}, 0, "MM-YYYY", 0, 0, 0, 1},
      {"right over a filled place and the separator",
       {'0', '5', Ext(0x4B), Ext(0x4D)},
       0,
       "05-YYYY",
       3,
       0,
       0,
       0},
      {"backspace over the separator", {'0', '5', 8}, 0, "05-YYYY", 1, 0, 0, 0},
      {"left at 0", {Ext(0x4B)}, 0, "MM-YYYY", 0, 0, 0, 1},
      {"digit at the end", {'1', '2', '2', '0', '0', '0', '9'}, 0, "12-2000", 7, 0, 0, 1},
      {"ctrl+x restores the mask", {'1', '2', 24}, 0, "MM-YYYY", 0, 0, 0, 0},
      {"correcting a typed date",
       {'1', '3', '1', '9', '9', '0', 13, '0', Ext(0x4D), Ext(0x4D), Ext(0x4D), Ext(0x4D), Ext(0x4D), 13},
       13,
       "03-1990",
       7,
       3,
       1990,
       1},
      {"letters refused", {'a'}, 0, "MM-YYYY", 0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.sounds.clear();
    // Zero is no valid month or year here, so a refused date that was stored all the same would
    // show up below.
    setupParams.calendarMonth = 0;
    setupParams.calendarYear = 0;
    ClearTextScreen();
    // EditDate writes into the mask, so each row needs a new one.
    char date[] = "MM-YYYY";
    for (int key : c.keys) Type({key});
    int result = 0;
    // If the keys run out first, the assignment is never reached and result stays 0, meaning still
    // editing.
    RunUntilKeysRunOut([&] { result = EditDate(2, 12, date); });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(TextAt(2, 12), c.shown);
    // After success the field is closed, so the cursor column is compared only while editing goes
    // on.
    if (result == 0) {
      EXPECT_EQ(machine->video.cursorColumn, 2 + c.position);
    }
    EXPECT_EQ(setupParams.calendarMonth, c.month);
    EXPECT_EQ(setupParams.calendarYear, c.year);
    EXPECT_EQ(ErrorTones(), c.errorTones);
  }
}

TEST_F(TextToolsTest, EditDateEscape) {
  char date[] = "MM-YYYY";
  // A month stored earlier must survive Escape, even after a digit has been typed.
  setupParams.calendarMonth = 4;
  Type({'1', 27});
  EXPECT_EQ(EditDate(2, 12, date), 27);
  EXPECT_EQ(setupParams.calendarMonth, 4);
}

}  // namespace
