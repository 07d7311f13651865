#include "shell/drawing_screen.h"

#include "platform/dos_exit.h"

// Until the drawing screen and its main loop are in place, the program ends
// cleanly where the drawing screen would begin.
void RunDrawingScreen() { DosExit(0); }
