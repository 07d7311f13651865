/*
 * Clears quitRequested, starts the drawing screen, then enters the main loop.
 */
#include "shell/drawing_screen.h"

#include "screen/picture_selection.h"
#include "screen/pointer_commands.h"
#include "shell/main_loop.h"

void RunDrawingScreen() {
  quitRequested = 0;
  StartDrawingScreen(0);
  RunMainLoop();
}
