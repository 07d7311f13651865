#pragma once
#include <cstdint>

// 0 while the program runs; the Stop command sets it.
extern uint16_t quitRequested;

// The picture delay: a chosen picture is loaded once the choice has rested.
extern uint16_t pictureDelayArmed;
extern int16_t pictureDelayStart;
extern int16_t pictureDelayEnd;

// The low 16 bits of the BIOS tick count.
int16_t ReadTickCount();
void ArmPictureDelay(int16_t ticks);
void DisarmPictureDelay();
// True once the armed delay has run out, across the counter's wrap-around.
bool PictureDelayElapsed();

// Builds the drawing screen for the display, input device and pointer of
// the setup record and opens picture `index` at once.
void StartDrawingScreen(int16_t index);
// Loads, decodes, draws and colours the current picture now.
void LoadAndShowPicture();
// Runs until quitRequested, then releases the blocks and ends with status 0.
[[noreturn]] void RunMainLoop();
// The key in CurrentInput: the letter search, a command or the error tone.
void HandleKey();
// Esc: the setup program, then the drawing screen again with the pointer
// where it stood.
void RunSetupFromDrawingScreen();
