// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// INT 17h function 00h: one byte to LPT1 (printer 0) or LPT2 (printer 1).
void BiosPrinterSend(uint16_t printer, uint8_t value);
// INT 14h function 01h: one byte to COM1 (port 0) or COM2 (port 1).
void BiosSerialSend(uint16_t port, uint8_t value);
// INT 21h function 05h: one byte to PRN.
void DosPrinterOutput(uint8_t value);

// The five printer ports in the order the setup record numbers them.
enum PrinterPort : uint8_t { kPortLpt1 = 0, kPortLpt2 = 1, kPortCom1 = 2, kPortCom2 = 3, kPortPrn = 4 };

// Tells the host what the next bytes on `port` are: the picture (with the
// printer chosen in setup, the picture's title and its area on the screen),
// a banner, or a text page. Nothing is sent to the printer.
enum class PrintPartKind : uint8_t { kPicture, kBanner, kText };
struct PrintPictureArea {
  int16_t x, y, width, height;
};
void AnnouncePrintPart(uint8_t port, PrintPartKind kind, const char* printerName, const char* title,
                       PrintPictureArea area);

// Tells the platform that a print job is complete, so that the host can
// close the job's printout (a file, a PDF page set, a spooler job). Returns
// false when the host could not deliver the job; the host has then told the
// user where and why.
// `profileNumber` is the printer profile the job was sent for (1 and on), so
// that a virtual printer knows which printer language to read.
bool PrinterJobFinished(int profileNumber);
// True when the host failed to accept printer bytes since the last job end
// (a sink that could not be opened or a write that failed).
bool PrinterFailed();
