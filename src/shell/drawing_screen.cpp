// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/drawing_screen.h"

#include "resources/picture_catalog.h"
#include "screen/picture_selection.h"
#include "screen/pointer_commands.h"
#include "shell/main_loop.h"
#include "shell/shell_state.h"

// Clears any earlier quit request, opens the chosen picture, or picture 0 when the index lies
// outside the catalogue, and enters the main loop for good.
void RunDrawingScreen() {
  quitRequested = 0;
  const int16_t first = shellState.firstPicture;
  StartDrawingScreen(first >= 0 && first < pictureCatalog.pictureCount ? first : int16_t(0));
  RunMainLoop();
}
