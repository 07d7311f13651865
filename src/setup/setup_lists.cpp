// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/setup_lists.h"

#include "resources/program_options.h"
#include "setup/setup_state.h"

namespace {

const char* const kInputDevices[] = {"Automatic", "Mouse", "Joystick", "Keyboard"};
const char* const kDisplayModes[] = {"Automatic", "4 color CGA", "16 color EGA", "16 color Tandy 1000",
                                     "256 color MCGA"};
const char* const kPorts[] = {"LPT1:", "LPT2:", "COM1:", "COM2:", "PRN:"};
const char* const kPrintOptions[] = {
    "Print Picture Only",         "Print Picture with Calendar", "Print Picture with Description",
    "Print Picture with Message", "Print Sideways Picture Only", "Print Picture with Banner"};
const char* const kBannerSizes[] = {"Large Banner", "Medium Banner", "Small Banner"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

constexpr int kMcgaEntry = 4;
constexpr int kSidewaysEntry = 4;
constexpr int kBannerEntry = 5;

template <int N>
const char* NameOf(const char* const (&names)[N], int value) {
  return value >= 0 && value < N ? names[value] : "?";
}

}  // namespace

const char* setupMenuEntries[] = {"Show Current Setup",      "Change Input Device",
                                  "Change Display Mode",     "Change Printer Setup",
                                  "Change Printing Options", " ",
                                  "Exit/Save Setup",         ""};
const char* inputDeviceEntries[] = {"Automatic", "Mouse", "Joystick", "Keyboard", ""};
const SwitchedEntries kFullSwitchedEntries = {
    .displayModes = {"Automatic", "4 color CGA", "16 color EGA", "16 color Tandy 1000", "256 color MCGA", ""},
    .printOptions = {"Print Picture Only", "Print Picture with Calendar", "Print Picture with Description",
                     "Print Picture with Message", "Print Sideways Picture Only", "Print Picture with Banner",
                     ""},
};
const char* portEntries[] = {"LPT1:", "LPT2:", "COM1:", "COM2:", "PRN:", ""};
const char* bannerSizeEntries[] = {"Large Banner", "Medium Banner", "Small Banner", ""};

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
const char* MonthName(int month) { return NameOf(kMonths, month - 1); }
