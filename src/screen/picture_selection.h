// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// Choosing a picture on the drawing screen: its title shows at once, the
// picture itself once the choice has rested for the picture delay.

// Makes a picture current (the index wraps), saving the colouring of the
// loaded picture first, shows its title and arms the picture delay.
void SelectPicture(int16_t index);
// Draws the title of a picture in the title box of the drawing screen.
void ShowTitle(int16_t index);
// The letter search of the keyboard: the next picture after the current
// one whose title starts with the letter.
void FindByFirstLetter(uint16_t keyCode);

// The picture delay: a chosen picture is loaded once the choice has rested.
extern uint16_t& pictureDelayArmed;
extern int16_t& pictureDelayStart;
extern int16_t& pictureDelayEnd;
void ArmPictureDelay(int16_t ticks);
void DisarmPictureDelay();
// True once the armed delay has run out, across the counter's wrap-around.
bool PictureDelayElapsed();

// Loads, decodes, draws and colours the current picture now.
void LoadAndShowPicture();
// Builds the drawing screen for the display, input device and pointer of
// the setup record and opens picture `index` at once.
void StartDrawingScreen(int16_t index);

// Binds the names above to the fields of the screen state.
#include "screen/screen_state.h"
