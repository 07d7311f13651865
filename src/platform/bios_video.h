// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The video BIOS (INT 10h) services the program uses, on display page 0.

// The BIOS video modes the program sets or may find at start.
inline constexpr uint8_t kBiosModeText40 = 0x01;   // 40 x 25 colour text
inline constexpr uint8_t kBiosModeText80 = 0x03;   // 80 x 25 colour text
inline constexpr uint8_t kBiosModeCga4 = 0x04;     // 320 x 200, 4 colours
inline constexpr uint8_t kBiosModeMono = 0x07;     // 80 x 25 monochrome text
inline constexpr uint8_t kBiosModeTandy16 = 0x09;  // 320 x 200, 16 colours (Tandy, PCjr)
inline constexpr uint8_t kBiosModeEga16 = 0x0D;    // 320 x 200, 16 colours (EGA)
inline constexpr uint8_t kBiosModeMcga256 = 0x13;  // 320 x 200, 256 colours

// Function 00h: sets the BIOS mode and clears the screen.
void BiosSetVideoMode(uint8_t mode);
// Tells the host the title of the picture the screen shows now, for the
// pictures it saves of the screen. Nothing on the screen changes.
void AnnounceScreenTitle(const char* title);
// Tells the host that the program drew `text` (in the book's code page)
// past the room it has: a translation that is too long. Nothing on the
// screen changes.
void ReportTextDoesNotFit(const char* text);
// Tells the host that the book's file of the program's texts (`name`) is
// damaged and was not used: the texts are shown in English.
void ReportDamagedTextsFile(const char* name);
// Function 0Fh: AL = current mode, BH = active page.
uint8_t BiosGetVideoMode(uint8_t* activePage = nullptr);
// AX = 1012h: loads `count` DAC registers from `first` out of 6-bit RGB
// triples.
void BiosSetDacBlock(uint16_t first, uint16_t count, const uint8_t* rgbTriples);
// Function 1Bh with BX = 0: fills the 64-byte buffer and returns AL (1Bh
// when the call is supported). Bytes 0..3 of the buffer hold the far
// address of the static functionality table (offset first).
uint8_t BiosFunctionalityState(uint8_t buffer[64]);
// Function 12h, BL = 10h: EGA information. BL and BH are updated as the
// BIOS does; BL keeps 10h when no EGA answers.
void BiosEgaInformation(uint8_t* bl, uint8_t* bh);
// Function 01h: cursor shape (start and end scan lines; 20h, 20h hides it).
void BiosSetCursorShape(uint8_t startLine, uint8_t endLine);
// Function 02h: cursor position on page 0.
void BiosSetCursorPosition(uint8_t row, uint8_t column);
// Function 03h: cursor position on page 0.
void BiosGetCursorPosition(uint8_t* row, uint8_t* column);
// Function 09h: `count` copies of the character with the attribute from the
// cursor on, continuing on the following rows; the cursor does not move.
void BiosWriteCharAttr(uint8_t character, uint8_t attribute, uint16_t count);
// Function 0Eh: teletype output at the cursor (bell, backspace, carriage
// return and line feed handled, wrap and scroll). In graphics modes the
// 8x8 glyph is drawn in `colour` (bit 7 set: exclusive-or).
void BiosTeletype(uint8_t character, uint8_t colour = 7);
// Function 0Dh: the colour value of a pixel in the current graphics mode.
uint8_t BiosReadDot(uint16_t column, uint16_t row);
