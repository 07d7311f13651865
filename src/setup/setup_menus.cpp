// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/setup_menus.h"

#include <cstdio>
#include <cstring>

#include "resources/program_options.h"
#include "setup/choose_from_list.h"
#include "setup/printer_list.h"
#include "setup/setup_lists.h"
#include "setup/setup_record.h"
#include "setup/text_fields.h"
#include "setup/text_screen.h"
#include "sound/speaker.h"

namespace {

constexpr const char* kChooseLine = "Type number, or use arrows, to select.";
constexpr const char* kReturnLine = "Then press Return.";
constexpr const char* kBackToMenuLine = "Press Return for Setup Menu.";
constexpr const char* kEscMenu = "Esc: Setup Menu";
constexpr const char* kEscOptions = "Esc: Printing Options";
constexpr int kPrintersPerPage = 8;
constexpr const char* kUnnamedPrinter = "(unnamed)";

const char* Title() { return programOptions.deluxe ? "Tintamo DELUXE Setup" : "Tintamo Setup"; }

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
  std::snprintf(clipped, sizeof clipped, "%.*s", kTextColumns - column, text);
  PutText(column, row, clipped);
}

// Shows one page of printers after the other; true once a printer is
// chosen (printerEntry and printerProfile set), false after Escape.
bool ChoosePrinter() {
  Frame("Change Printer Setup", kEscMenu);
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
    std::snprintf(pageLine, sizeof pageLine, "Page: %d of %d   ", page + 1, pages);
    PutText(0, 3, pageLine);
    const char* entries[kPrintersPerPage + 3] = {"Turn Page...", "                           "};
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
  Frame("Select Device", "Esc: Change Printer");
  const int choice = ChooseFromList(setupParams.printerPort, 2, -1, -1, portEntries);
  if (choice < 0) return false;
  setupParams.printerPort = int16_t(choice);
  return true;
}

bool EnterDate() {
  Frame("Enter Date", kEscOptions, "Enter the month and year.", kReturnLine);
  PutText(2, 10, "Enter Month and Year for Calendar:");
  char date[] = "MM-YYYY";
  return EditDate(2, 12, date) == kKeyEnter;
}

bool EnterMessage() {
  Frame("Enter Message", kEscOptions, "Enter the banner message.", kReturnLine);
  PutText(2, 10, "Enter Banner Message:");
  PutText(0, 12, "(");
  PutText(39, 12, ")");
  char text[sizeof setupParams.bannerText];
  std::memcpy(text, setupParams.bannerText, sizeof text);
  if (EditText(2, 12, 36, text) != kKeyEnter) return false;
  std::memcpy(setupParams.bannerText, text, std::strlen(text) + 1);
  return true;
}

bool SelectBannerSize() {
  Frame("Select Banner Size", "Esc: Enter Message");
  const int choice = ChooseFromList(setupParams.bannerSize, 2, -1, -1, bannerSizeEntries);
  if (choice < 0) return false;
  setupParams.bannerSize = int16_t(choice);
  return true;
}

bool MessageOption() {
  Frame("Message Option", kEscOptions, kBackToMenuLine, "");
  PutText(2, 10, "Edit the 'message.txt' file on");
  PutText(2, 11, "this disk to create a personalized");
  PutText(2, 12, "message that will be printed out");
  PutText(2, 13, "with your picture!");
  return WaitEnterOrEscape();
}

// The message and then its size; Escape on the size goes back to the
// message, Escape on the message back to the printing options.
bool BannerScreens() {
  for (;;) {
    if (!EnterMessage()) return false;
    if (SelectBannerSize()) return true;
  }
}

}  // namespace

bool SetupMenu() {
  Frame("Setup Menu", "");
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
  Frame("Show Current Setup", kEscMenu, kBackToMenuLine, "");
  const SetupParams& p = setupParams;
  PutText(0, 4, "Input Device:");
  PutText(5, 6, InputDeviceName(p.inputChoice));
  PutText(0, 8, "Display Mode:");
  PutText(5, 10, DisplayModeName(p.displayChoice));
  PutText(0, 12, "Printer/Device:");
  PutTextInRow(5, 14, PrinterName(p.printerEntry));
  if (p.printerEntry != 0) {
    char line[64];
    std::snprintf(line, sizeof line, "(%s)", PortName(p.printerPort));
    PutText(7, 15, line);
    PutText(5, 17, PrintOptionName(p.printOption));
    if (p.printOption == 1) {
      std::snprintf(line, sizeof line, "(%s, %4.4d)", MonthName(p.calendarMonth), p.calendarYear);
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
  Frame("Select Input Device", kEscMenu);
  PutText(0, 16, "Note: Automatic will search first for a");
  PutText(0, 17, "mouse driver, then a joystick, and then");
  PutText(0, 18, "the keyboard.  On some systems this will");
  PutText(0, 19, "not work (it may even hang the program.)");
  PutText(0, 20, "If this is the case then you must select");
  PutText(0, 21, "the exact input device above.");
  const int choice = ChooseFromList(setupParams.inputChoice, 2, -1, 5, inputDeviceEntries);
  if (choice >= 0) setupParams.inputChoice = int16_t(choice);
}

void SelectDisplayMode() {
  Frame("Select Display Mode", kEscMenu);
  const int choice = ChooseFromList(setupParams.displayChoice, 2, -1, -1, displayModeEntries);
  if (choice >= 0) setupParams.displayChoice = int16_t(choice);
}

void ChangePrinterSetup() {
  for (;;) {
    if (!ChoosePrinter()) return;
    if (setupParams.printerEntry == 0) return;
    if (SelectDevice()) return;
  }
}

void PrintingOptions() {
  for (;;) {
    Frame("Printing Options", kEscMenu);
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
  Frame("Save/Exit", "", "Saving new setup...", "");
  if (fromDrawingScreen == 0) {
    PutText(0, 10, "For every child who ever coloured");
    PutText(0, 11, "outside the lines, and for everyone");
    PutText(0, 12, "who hung the pictures on the fridge");
    PutText(0, 13, "anyway: this book is yours.");
  }
}

bool AskRetrySave() {
  FillTextRow(0, 23, 2 * kTextColumns, ' ');
  PutText(0, 23, "The setup could not be saved!");
  PutText(0, 24, "Return: try again.  Esc: go on.");
  PlayErrorTone();
  return WaitEnterOrEscape();
}
