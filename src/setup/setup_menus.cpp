// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/setup_menus.h"

#include <cstdio>
#include <cstring>

#include "resources/program_options.h"
#include "resources/program_texts.h"
#include "setup/choose_from_list.h"
#include "setup/printer_list.h"
#include "setup/setup_lists.h"
#include "setup/setup_record.h"
#include "setup/text_fields.h"
#include "setup/text_screen.h"
#include "sound/speaker.h"

namespace {

// The setup screens' texts, shown through Msg(). Each screen has its name
// on row 1 with the way back (the "Esc:" hint) at the right of the same
// row, and two lines of help at the bottom.
// TRANSLATORS: the setup screens' first help line (at most 40 columns).
constexpr const char* kChooseLine = M_("Type number, or use arrows, to select.");
// TRANSLATORS: the setup screens' second help line (at most 40 columns).
constexpr const char* kReturnLine = M_("Then press Return.");
// TRANSLATORS: a help line of the setup screens (at most 40 columns).
constexpr const char* kBackToMenuLine = M_("Press Return for Setup Menu.");
// TRANSLATORS: at the right of a setup screen's name: Esc goes back to the
// setup menu (at most 20 columns).
constexpr const char* kEscMenu = M_("Esc: Setup Menu");
// TRANSLATORS: at the right of a setup screen's name: Esc goes back to the
// printing options (at most 21 columns).
constexpr const char* kEscOptions = M_("Esc: Printing Options");
constexpr int kPrintersPerPage = 8;
// TRANSLATORS: a printer in the list without a name (at most 32 columns).
constexpr const char* kUnnamedPrinter = M_("(unnamed)");

const char* Title() {
  // TRANSLATORS: the first row of every setup screen (at most 40 columns).
  if (programOptions.deluxe) return M_("Tintamo DELUXE Setup");
  // TRANSLATORS: the first row of every setup screen (at most 40 columns).
  return M_("Tintamo Setup");
}

// DrawSetupFrame clears the whole screen, so a screen calls this before it writes anything of its
// own.
void Frame(const char* screenTitle, const char* hint, const char* line1 = kChooseLine,
           const char* line2 = kReturnLine) {
  DrawSetupFrame(Title(), screenTitle, hint, line1, line2);
}

// Reads keys until Enter (true) or Escape (false); others are refused.
bool WaitEnterOrEscape() {
  for (;;) {
    const int key = ReadKey();
    if (key == kKeyEnter) return true;
    if (key == kKeyEscape) return false;
    PlayErrorTone();
  }
}

// Text that stops at the end of its row instead of running onto the next.
void PutTextInRow(int column, int row, const char* text) {
  char clipped[kTextColumns + 1];
  // The precision is the number of columns left in the row: from column 5 at most 35 characters
  // are copied.
  std::snprintf(clipped, sizeof clipped, "%.*s", kTextColumns - column, text);
  PutText(column, row, clipped);
}

// Shows one page of printers after the other; true once a printer is
// chosen (printerEntry and printerProfile set), false after Escape.
bool ChoosePrinter() {
  // TRANSLATORS: a setup screen's name, on the row of its Esc hint (at most 20 columns).
  Frame(M_("Change Printer Setup"), kEscMenu);
  const int count = printerList.count;
  const int pages = (count - 1) / kPrintersPerPage + 1;
  const int entry = setupParams.printerEntry;
  int page = 0;
  int initial = 0;
  if (entry >= 0 && entry < count) {
    page = entry / kPrintersPerPage;
    initial = entry % kPrintersPerPage + 1;
  }
  for (;;) {
    FillTextRow(0, 3, 680, ' ');
    char pageLine[48];
    // TRANSLATORS: the printer list's page and its pages (at most 30 columns).
    std::snprintf(pageLine, sizeof pageLine, MsgFormat(M_("Page: %d of %d   ")), page + 1, pages);
    PutText(0, 3, pageLine);
    // TRANSLATORS: the first entry of the printer list (at most 32 columns).
    const char* entries[kPrintersPerPage + 3] = {M_("Turn Page..."), "                           "};
    int n = 2;
    for (int i = page * kPrintersPerPage; i < count && i < (page + 1) * kPrintersPerPage; ++i) {
      const char* name = printerList.entries[i].name;
      entries[n++] = name[0] ? name : kUnnamedPrinter;
    }
    entries[n] = "";
    const int choice = ChooseFromList(initial, 1, 0, 7, entries);
    if (choice < 0) return false;
    if (choice == 0) {
      page = (page + 1) % pages;
      initial = 0;
      continue;
    }
    const int chosen = page * kPrintersPerPage + choice - 1;
    setupParams.printerEntry = int16_t(chosen);
    setupParams.printerProfile = printerList.entries[chosen].profile;
    return true;
  }
}

bool SelectDevice() {
  // TRANSLATORS: a setup screen's name (at most 20 columns) and its Esc hint
  // (at most 20 columns), on one row.
  Frame(M_("Select Device"),
        // TRANSLATORS: Esc goes back to the printer list (at most 20 columns).
        M_("Esc: Change Printer"));
  const int choice = ChooseFromList(setupParams.printerPort, 2, -1, -1, portEntries);
  if (choice < 0) return false;
  setupParams.printerPort = int16_t(choice);
  return true;
}

bool EnterDate() {
  // TRANSLATORS: a setup screen's name, on the row of its Esc hint (at most 18 columns).
  Frame(M_("Enter Date"), kEscOptions,
        // TRANSLATORS: a help line of the setup screens (at most 40 columns).
        M_("Enter the month and year."), kReturnLine);
  // TRANSLATORS: above the field for the calendar's month and year (at most 38 columns).
  PutText(2, 10, Msg(M_("Enter Month and Year for Calendar:")));
  char date[] = "MM-YYYY";
  // TRANSLATORS: the calendar's field: two letters for the month, a dash,
  // four for the year, as the user's language abbreviates them (exactly 7 columns).
  const char* mask = Msg(M_("MM-YYYY"));
  // Only a mask of the same shape, letters where the digits go.
  bool sameShape = std::strlen(mask) == 7 && mask[2] == '-';
  for (int i = 0; sameShape && i < 7; ++i)
    if (i != 2 && !IsDateMaskLetter(mask[i])) sameShape = false;
  if (sameShape) std::memcpy(date, mask, 7);
  return EditDate(2, 12, date) == kKeyEnter;
}

bool EnterMessage() {
  // TRANSLATORS: a setup screen's name, on the row of its Esc hint (at most 18 columns).
  Frame(M_("Enter Message"), kEscOptions,
        // TRANSLATORS: a help line of the setup screens (at most 40 columns).
        M_("Enter the banner message."), kReturnLine);
  // TRANSLATORS: above the field for the banner's text (at most 38 columns).
  PutText(2, 10, Msg(M_("Enter Banner Message:")));
  PutText(0, 12, "(");
  PutText(39, 12, ")");
  char text[sizeof setupParams.bannerText];
  std::memcpy(text, setupParams.bannerText, sizeof text);
  if (EditText(2, 12, 36, text) != kKeyEnter) return false;
  std::memcpy(setupParams.bannerText, text, std::strlen(text) + 1);
  return true;
}

bool SelectBannerSize() {
  // TRANSLATORS: a setup screen's name (at most 20 columns), on one row with
  // its Esc hint.
  Frame(M_("Select Banner Size"),
        // TRANSLATORS: Esc goes back to the banner's text (at most 19 columns).
        M_("Esc: Enter Message"));
  const int choice = ChooseFromList(setupParams.bannerSize, 2, -1, -1, bannerSizeEntries);
  if (choice < 0) return false;
  setupParams.bannerSize = int16_t(choice);
  return true;
}

bool MessageOption() {
  // TRANSLATORS: a setup screen's name, on the row of its Esc hint (at most 18 columns).
  Frame(M_("Message Option"), kEscOptions, kBackToMenuLine, "");
  // TRANSLATORS: four lines of one sentence on the message page; keep the
  // file name message.txt (each at most 38 columns).
  PutText(2, 10, Msg(M_("Edit the 'message.txt' file on")));
  // TRANSLATORS: the second of the four lines (at most 38 columns).
  PutText(2, 11, Msg(M_("this disk to create a personalized")));
  // TRANSLATORS: the third of the four lines (at most 38 columns).
  PutText(2, 12, Msg(M_("message that will be printed out")));
  // TRANSLATORS: the last of the four lines (at most 38 columns).
  PutText(2, 13, Msg(M_("with your picture!")));
  return WaitEnterOrEscape();
}

// The message and then its size; Escape on the size goes back to the
// message, Escape on the message back to the printing options.
bool BannerScreens() {
  // A message confirmed with Enter is already stored when the size screen is left with Escape, so
  // the field opens again with the new text.
  for (;;) {
    if (!EnterMessage()) return false;
    if (SelectBannerSize()) return true;
  }
}

}  // namespace

bool SetupMenu() {
  // TRANSLATORS: the setup menu's name (at most 40 columns).
  Frame(M_("Setup Menu"), "");
  int choice;
  for (;;) {
    choice = ChooseFromList(0, 2, -1, -1, setupMenuEntries);
    if (choice >= 0) break;
    PlayErrorTone();
  }
  switch (choice) {
    case 0:
      ShowCurrentSetup();
      break;
    case 1:
      SelectInputDevice();
      break;
    case 2:
      SelectDisplayMode();
      break;
    case 3:
      ChangePrinterSetup();
      break;
    case 4:
      PrintingOptions();
      break;
    default:
      return false;
  }
  return true;
}

void ShowCurrentSetup() {
  // TRANSLATORS: a setup screen's name, on the row of its Esc hint (at most 20 columns).
  Frame(M_("Show Current Setup"), kEscMenu, kBackToMenuLine, "");
  const SetupParams& p = setupParams;
  // TRANSLATORS: a heading of the current setup (at most 40 columns).
  PutText(0, 4, Msg(M_("Input Device:")));
  PutText(5, 6, InputDeviceName(p.inputChoice));
  // TRANSLATORS: a heading of the current setup (at most 40 columns).
  PutText(0, 8, Msg(M_("Display Mode:")));
  PutText(5, 10, DisplayModeName(p.displayChoice));
  // TRANSLATORS: a heading of the current setup (at most 40 columns).
  PutText(0, 12, Msg(M_("Printer/Device:")));
  PutTextInRow(5, 14, PrinterName(p.printerEntry));
  if (p.printerEntry != 0) {
    char line[64];
    std::snprintf(line, sizeof line, "(%s)", PortName(p.printerPort));
    PutText(7, 15, line);
    PutText(5, 17, PrintOptionName(p.printOption));
    if (p.printOption == 1) {
      // TRANSLATORS: the calendar's month and year on the current setup, as
      // the language writes them (at most 33 columns).
      std::snprintf(line, sizeof line, MsgFormat(M_("(%s, %4.4d)")), MonthName(p.calendarMonth),
                    p.calendarYear);
      PutText(7, 18, line);
    } else if (p.printOption == 5) {
      const int length = int(std::strlen(p.bannerText));
      std::snprintf(line, sizeof line, "(%s)", p.bannerText);
      PutText(length >= 29 ? 36 - length : 7, 18, line);
      PutText(7, 19, BannerSizeName(p.bannerSize));
    }
  }
  WaitEnterOrEscape();
}

void SelectInputDevice() {
  // TRANSLATORS: a setup screen's name, on the row of its Esc hint (at most 20 columns).
  Frame(M_("Select Input Device"), kEscMenu);
  // TRANSLATORS: six lines of one note under the input devices; a line may
  // be left empty (each at most 40 columns).
  PutText(0, 16, Msg(M_("Note: Automatic will search first for a")));
  // TRANSLATORS: the note's second line (at most 40 columns).
  PutText(0, 17, Msg(M_("mouse driver, then a joystick, and then")));
  // TRANSLATORS: the note's third line (at most 40 columns).
  PutText(0, 18, Msg(M_("the keyboard.  On some systems this will")));
  // TRANSLATORS: the note's fourth line (at most 40 columns).
  PutText(0, 19, Msg(M_("not work (it may even hang the program.)")));
  // TRANSLATORS: the note's fifth line (at most 40 columns).
  PutText(0, 20, Msg(M_("If this is the case then you must select")));
  // TRANSLATORS: the note's last line (at most 40 columns).
  PutText(0, 21, Msg(M_("the exact input device above.")));
  const int choice = ChooseFromList(setupParams.inputChoice, 2, -1, 5, inputDeviceEntries);
  if (choice >= 0) setupParams.inputChoice = int16_t(choice);
}

void SelectDisplayMode() {
  // TRANSLATORS: a setup screen's name, on the row of its Esc hint (at most 20 columns).
  Frame(M_("Select Display Mode"), kEscMenu);
  const int choice = ChooseFromList(setupParams.displayChoice, 2, -1, -1, displayModeEntries);
  if (choice >= 0) setupParams.displayChoice = int16_t(choice);
}

void ChangePrinterSetup() {
  for (;;) {
    if (!ChoosePrinter()) return;
    // Without a printer there is no port to ask for.
    if (setupParams.printerEntry == 0) return;
    // Escape here returns to the printer list, but the printer just chosen stays stored, with the
    // earlier port.
    if (SelectDevice()) return;
  }
}

void PrintingOptions() {
  for (;;) {
    // TRANSLATORS: a setup screen's name, on the row of its Esc hint (at most 20 columns).
    Frame(M_("Printing Options"), kEscMenu);
    const int choice = ChooseFromList(setupParams.printOption, 2, -1, -1, printOptionEntries);
    if (choice < 0) return;
    setupParams.printOption = int16_t(choice);
    bool finished = true;
    if (choice == 1)
      finished = EnterDate();
    else if (choice == 3)
      finished = MessageOption();
    else if (choice == 5)
      finished = BannerScreens();
    if (finished) return;
  }
}

void ShowSaveExit(int fromDrawingScreen) {
  // TRANSLATORS: the last setup screen's name (at most 40 columns).
  Frame(M_("Save/Exit"), "",
        // TRANSLATORS: shown while the setup is written (at most 40 columns).
        M_("Saving new setup..."), "");
  if (fromDrawingScreen == 0) {
    // TRANSLATORS: four lines of a dedication shown while the setup is
    // saved (each at most 40 columns).
    PutText(0, 10, Msg(M_("For every child who ever coloured")));
    // TRANSLATORS: the dedication's second line (at most 40 columns).
    PutText(0, 11, Msg(M_("outside the lines, and for everyone")));
    // TRANSLATORS: the dedication's third line (at most 40 columns).
    PutText(0, 12, Msg(M_("who hung the pictures on the fridge")));
    // TRANSLATORS: the dedication's last line (at most 40 columns).
    PutText(0, 13, Msg(M_("anyway: this book is yours.")));
  }
}

bool AskRetrySave() {
  FillTextRow(0, 23, 2 * kTextColumns, ' ');
  // TRANSLATORS: the setup's file could not be written (at most 40 columns).
  PutText(0, 23, Msg(M_("The setup could not be saved!")));
  // TRANSLATORS: the two answers to that (at most 40 columns).
  PutText(0, 24, Msg(M_("Return: try again.  Esc: go on.")));
  PlayErrorTone();
  return WaitEnterOrEscape();
}
