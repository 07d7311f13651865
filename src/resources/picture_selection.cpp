/*
 * Moves the current choice through the picture catalogue and keeps the title panel in step with
 * it. A typed letter is turned into an index, which goes through the same selection step as any
 * other choice. That step arms a delay rather than loading the picture itself.
 */
#include <cctype>
#include <cstring>

#include "graphics/pointer_display.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "input/demonstration.h"
#include "picture/colour_table.h"
#include "resources/picture_catalog.h"
#include "shell/main_loop.h"
#include "sound/speaker.h"

namespace {
// Ticks the selection must rest before the picture is loaded.
constexpr int16_t kPictureDelayTicks = 18;

void DrawTitleLine(const char* line, int16_t y) {
  const int16_t x = int16_t((72 - int(TextWidth(line))) / 2 + 4);
  MoveTo(x, y);
  DrawText(line);
}
}  // namespace

void SelectPicture(int16_t index) {
  PictureCatalog& c = pictureCatalog;
  // Must come before currentPicture changes below; a negative value means there is no earlier
  // choice to save.
  if (c.currentPicture >= 0) SaveColouring();
  StopAndSaveRecording();
  if (index < 0) index = int16_t(c.pictureCount - 1);
  if (index >= c.pictureCount) index = 0;
  c.currentPicture = index;
  ShowTitle(index);
  ArmPictureDelay(kPictureDelayTicks);
}

void ShowTitle(int16_t index) {
  if (index < 0 || index >= pictureCatalog.pictureCount) return;
  HidePointer();
  SetWriteMode(kWriteReplace);
  SetColour(0);
  FillRect(2, 166, 77, 190);
  char line[256];
  // The split at the backslash is made in a copy, so the catalogue's title stays whole for the
  // next call.
  std::strncpy(line, pictureCatalog.title[index], sizeof line - 1);
  line[sizeof line - 1] = 0;
  if (char* cut = std::strchr(line, '\\')) {
    *cut = 0;
    DrawTitleLine(line, 170);
    DrawTitleLine(cut + 1, 180);
  } else {
    DrawTitleLine(line, 175);
  }
  ShowPointer();
}

void FindByFirstLetter(uint16_t keyCode) {
  const PictureCatalog& c = pictureCatalog;
  if (c.pictureCount <= 0) return;
  const int key = std::toupper(keyCode & 0xFF);
  int i = c.currentPicture;
  for (int n = 0; n < c.pictureCount - 1; ++n) {
    // With index 3 of 5 current, the order is 4, 0, 1, 2, so repeating a letter steps through its
    // matches.
    i = i + 1 >= c.pictureCount ? 0 : i + 1;
    if (std::toupper(static_cast<unsigned char>(c.title[i][0])) == key) {
      PlayClick();
      SelectPicture(int16_t(i));
      return;
    }
  }
}
