// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "print/printer_profiles.h"

// Result codes of the printer driver and of a print job.
inline constexpr int16_t kPrintDone = 0;
// 1..kPrinterProfileCount: the table record of that profile does not carry
// its own number.
inline constexpr int16_t kPrintBadPort = 23;
static_assert(kPrinterProfileCount < kPrintBadPort, "a profile number is a result code of its own");
inline constexpr int16_t kPrintBadProfile = 24;
inline constexpr int16_t kPrintEmptyArea = 25;
// The calendar month or year of the setup record cannot make a calendar.
inline constexpr int16_t kPrintBadCalendar = 26;
inline constexpr int16_t kPrintStopped = 27;  // Escape pressed
// The host could not take the printer bytes (sink not opened, write failed).
inline constexpr int16_t kPrintSinkFailed = 28;
// 32 + mode: the current video mode cannot be printed.
inline constexpr int16_t kPrintModeBase = 32;

// Prints part of the graphics screen (orientation 0 upright, > 0 sideways)
// or a banner (orientation < 0, the area ignored) on a printer profile and
// port. `left` and `right` are in the column units of the video mode (half
// pixels in the 320-pixel modes). Returns one of the codes above.
int16_t PrintGraphics(int16_t orientation, int16_t top, int16_t bottom, int16_t left, int16_t right,
                      const char* bannerText, int16_t bannerScale, int16_t profileNumber, int16_t port);

// The band operations that the dumps and the banner share. They act on the
// profile and port that PrintGraphics loaded.
extern PrinterProfile& loadedProfile;
// Sets the content width in print columns: fills the count field and the
// left margin of every band start.
void SetPrintWidth(int widthColumns);
void StartBand();
// Sends one column `repeat` times in the profile's column encoding.
void SendColumn(uint32_t column, int repeat);
// Sends a zero-terminated sequence held in a field of `capacity` bytes.
void SendSequence(const uint8_t* sequence, int capacity);
// True when a waiting key turns out to be Escape; a waiting key is read and
// dropped, and no key is waited for.
bool EscapePressed();

// Binds the names above to the fields of the print state.
#include "print/print_state.h"
