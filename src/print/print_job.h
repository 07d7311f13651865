// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// Runs one print job of the picture on the screen as the setup record
// says (printOption, printerProfile, printerPort, calendar and banner
// settings) and returns when the job is over; it never waits for the user.
// The Print button calls it only when printerEntry is not 0 and the user has
// answered Yes to "Is your printer on and ready?", with the pointer hidden
// around the call. Escape pressed during printing stops the job.
// Returns 0 or the first failure:
//   1..kPrinterProfileCount, 23, 24, 25, 32 + mode  the printer driver's codes
//   27  the user pressed Escape
//   26  the calendar month or year cannot make a calendar; nothing sent
//   28  the printer's output could not be delivered (the host has already
//       reported where and why)
// 23, 24 and 26 are found before anything is sent. The caller tells the user
// of every result but 0 and 27.
int16_t RunPrintJob();

// The print area: screen rows 23 to 168, half-pixel columns 36 to 603.
inline constexpr int16_t kPrintTop = 23;
inline constexpr int16_t kPrintBottom = 168;
inline constexpr int16_t kPrintLeft = 36;
inline constexpr int16_t kPrintRight = 603;
