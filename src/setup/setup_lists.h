// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The entry lists of the setup screens, each ended by an empty text. The
// value stored for an entry is its index. Three entries depend on the
// switches of options.txt and are emptied, for the rest of the run, when
// their switch is absent; the names shown on "Show Current Setup" come from
// the full lists.
extern const char* setupMenuEntries[];
extern const char* inputDeviceEntries[];
extern const char* (&displayModeEntries)[6];
extern const char* portEntries[];
extern const char* (&printOptionEntries)[7];
extern const char* bannerSizeEntries[];

// Empties the entries whose switch is clear in programOptions.
void EmptySwitchEntries();
// Gives every list its full set of entries again, as at program start.
void RestoreSwitchEntries();

// The names of stored values; "?" for a value outside the list.
const char* InputDeviceName(int value);
const char* DisplayModeName(int value);
const char* PortName(int value);
const char* PrintOptionName(int value);
const char* BannerSizeName(int value);
const char* MonthName(int month);

// Binds the names above to the fields of the setup state.
#include "setup/setup_state.h"
