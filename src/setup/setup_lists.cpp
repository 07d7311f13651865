// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/setup_lists.h"

#include "resources/program_options.h"
#include "resources/program_texts.h"
#include "setup/setup_state.h"

namespace {

// The names of the choices, in English; shown through Msg(), in lists
// (numbered, centred) and on the current setup (from column 5).
const char* const kInputDevices[] = {
    // TRANSLATORS: an input device: the program looks for one itself (at most 33 columns).
    M_("Automatic"),
    // TRANSLATORS: an input device (at most 33 columns).
    M_("Mouse"),
    // TRANSLATORS: an input device (at most 33 columns).
    M_("Joystick"),
    // TRANSLATORS: an input device (at most 33 columns).
    M_("Keyboard"),
};
const char* const kDisplayModes[] = {
    M_("Automatic"),
    // TRANSLATORS: a display mode; keep CGA, EGA, Tandy 1000 and MCGA (at most 33 columns).
    M_("4 color CGA"),
    // TRANSLATORS: a display mode (at most 33 columns).
    M_("16 color EGA"),
    // TRANSLATORS: a display mode (at most 33 columns).
    M_("16 color Tandy 1000"),
    // TRANSLATORS: a display mode (at most 33 columns).
    M_("256 color MCGA"),
};
const char* const kPorts[] = {"LPT1:", "LPT2:", "COM1:", "COM2:", "PRN:"};
const char* const kPrintOptions[] = {
    // TRANSLATORS: a way of printing (at most 33 columns).
    M_("Print Picture Only"),
    // TRANSLATORS: a way of printing (at most 33 columns).
    M_("Print Picture with Calendar"),
    // TRANSLATORS: a way of printing (at most 33 columns).
    M_("Print Picture with Description"),
    // TRANSLATORS: a way of printing (at most 33 columns).
    M_("Print Picture with Message"),
    // TRANSLATORS: a way of printing: the picture turned a quarter (at most 33 columns).
    M_("Print Sideways Picture Only"),
    // TRANSLATORS: a way of printing (at most 33 columns).
    M_("Print Picture with Banner"),
};
const char* const kBannerSizes[] = {
    // TRANSLATORS: a banner's size (at most 33 columns).
    M_("Large Banner"),
    // TRANSLATORS: a banner's size (at most 33 columns).
    M_("Medium Banner"),
    // TRANSLATORS: a banner's size (at most 33 columns).
    M_("Small Banner"),
};
// TRANSLATORS: the months, in the current setup and on the printed
// calendar (each at most 20 columns).
const char* const kMonths[] = {M_("January"),   M_("February"), M_("March"),    M_("April"),
                               M_("May"),       M_("June"),     M_("July"),     M_("August"),
                               M_("September"), M_("October"),  M_("November"), M_("December")};

// These positions index both the entry arrays and the constant tables, so a reordering has to
// change them too.
constexpr int kMcgaEntry = 4;
constexpr int kSidewaysEntry = 4;
constexpr int kBannerEntry = 5;

template <int N>
const char* NameOf(const char* const (&names)[N], int value) {
  return value >= 0 && value < N ? Msg(names[value]) : "?";
}

}  // namespace

const char* setupMenuEntries[] = {
    // TRANSLATORS: an entry of the setup menu (at most 33 columns).
    M_("Show Current Setup"),
    // TRANSLATORS: an entry of the setup menu (at most 33 columns).
    M_("Change Input Device"),
    // TRANSLATORS: an entry of the setup menu (at most 33 columns).
    M_("Change Display Mode"),
    // TRANSLATORS: an entry of the setup menu (at most 33 columns).
    M_("Change Printer Setup"),
    // TRANSLATORS: an entry of the setup menu (at most 33 columns).
    M_("Change Printing Options"), " ",
    // TRANSLATORS: an entry of the setup menu: save the setup and leave (at most 33 columns).
    M_("Exit/Save Setup"), ""};
const char* inputDeviceEntries[] = {M_("Automatic"), M_("Mouse"), M_("Joystick"), M_("Keyboard"), ""};
const SwitchedEntries kFullSwitchedEntries = {
    .displayModes = {M_("Automatic"), M_("4 color CGA"), M_("16 color EGA"), M_("16 color Tandy 1000"),
                     M_("256 color MCGA"), ""},
    .printOptions = {M_("Print Picture Only"), M_("Print Picture with Calendar"),
                     M_("Print Picture with Description"), M_("Print Picture with Message"),
                     M_("Print Sideways Picture Only"), M_("Print Picture with Banner"), ""},
};
const char* portEntries[] = {"LPT1:", "LPT2:", "COM1:", "COM2:", "PRN:", ""};
const char* bannerSizeEntries[] = {M_("Large Banner"), M_("Medium Banner"), M_("Small Banner"), ""};

// ChooseFromList stops at the first empty text, so emptying an entry ends the list there. Without
// the MCGA entry, four display modes remain and the digit 5 is refused.
void EmptySwitchEntries() {
  if (!programOptions.offerMcga) displayModeEntries[kMcgaEntry] = "";
  if (!programOptions.offerSideways) printOptionEntries[kSidewaysEntry] = "";
  if (!programOptions.deluxe) printOptionEntries[kBannerEntry] = "";
}

void RestoreSwitchEntries() { setupState.entries = kFullSwitchedEntries; }

const char* InputDeviceName(int value) { return NameOf(kInputDevices, value); }
const char* DisplayModeName(int value) { return NameOf(kDisplayModes, value); }
const char* PortName(int value) { return NameOf(kPorts, value); }
const char* PrintOptionName(int value) { return NameOf(kPrintOptions, value); }
const char* BannerSizeName(int value) { return NameOf(kBannerSizes, value); }
// Months count from 1: month 1 reads index 0, while 0 and 13 both give "?".
const char* MonthName(int month) { return NameOf(kMonths, month - 1); }
