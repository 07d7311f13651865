// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// Runs until quitRequested (screen/pointer_commands.h), then releases the
// blocks and ends with status 0.
[[noreturn]] void RunMainLoop();
// The key in CurrentInput: the letter search, a command or the error tone.
void HandleKey();
// Esc: the setup program, then the drawing screen again with the pointer
// where it stood.
void RunSetupFromDrawingScreen();
