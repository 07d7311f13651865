// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The setup screens. Each confirmed choice goes into setupParams at once.

// Shows the setup menu once and runs the chosen screen; false once the
// user chose "Exit/Save Setup" (or the host asked the program to close).
bool SetupMenu();
// The closing screen; started from start-up (`fromDrawingScreen` 0) it
// also shows the dedication.
void ShowSaveExit(int fromDrawingScreen);
// Told on the closing screen when parm.dat could not be written: Enter
// asks for another try (true), Escape goes on without the file (false).
bool AskRetrySave();

void ShowCurrentSetup();
void SelectInputDevice();
void SelectDisplayMode();
void ChangePrinterSetup();
void PrintingOptions();
