// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One whole run of the setup program: the menus offered by the switches,
// the record read again from parm.dat (without the first-run marker), the
// printer list, the screens, the Save/Exit screen and the write of
// parm.dat. `fromDrawingScreen` is 0 when start-up calls it (the Save/Exit
// screen then shows the dedication for two seconds) and 1 from the drawing
// screen.
void RunSetup(int fromDrawingScreen);
