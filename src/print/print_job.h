#pragma once
#include <cstdint>

// Runs one print job of the picture on the screen as the setup record
// says (printOption, printerProfile, printerPort, calendar and banner
// settings). Returns 0 or the first failure:
//   1..10, 23, 24, 25, 27, 32 + mode  the printer driver's codes
//   26  the calendar month or year cannot make a calendar; nothing sent
//   28  the printer's output could not be delivered
// 23 and 24 are found before anything is sent. The caller tells the user
// of every result but 0 and 27 (the user pressed Escape).
int16_t RunPrintJob();

// The print area: screen rows 23 to 168, half-pixel columns 36 to 603.
inline constexpr int16_t kPrintTop = 23;
inline constexpr int16_t kPrintBottom = 168;
inline constexpr int16_t kPrintLeft = 36;
inline constexpr int16_t kPrintRight = 603;
