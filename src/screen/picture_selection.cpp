// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/picture_selection.h"

#include <cctype>
#include <cstring>
#include <string>

#include "colouring/flood_fill.h"
#include "colouring/undo.h"
#include "demo/demonstration.h"
#include "graphics/pointer_display.h"
#include "graphics/primitives.h"
#include "graphics/sprite.h"
#include "graphics/text.h"
#include "input/input_devices.h"
#include "picture/colour_table.h"
#include "picture/packed_picture.h"
#include "picture/picture_renderer.h"
#include "picture/run_lists.h"
#include "platform/bios_time.h"
#include "platform/bios_video.h"
#include "resources/picture_catalog.h"
#include "screen/screen_layout.h"
#include "setup/setup_record.h"
#include "sound/speaker.h"

namespace {
// Ticks the selection must rest before the picture is loaded.
constexpr int16_t kPictureDelayTicks = 18;

// The low 16 bits of the BIOS tick count.
int16_t ReadTickCount() { return int16_t(BiosTickCount() & 0xFFFF); }

// The title's lines, each centred between these sides of the title box: one
// line in the middle, or two with the second a line step below the first.
constexpr ScreenRect kTitleText = Inset(kTitleBox, 4, 0);
constexpr int16_t kTitleMiddleY = kTitleBox.y1 + 10;
constexpr int16_t kTitleLineStepY = 10;

void DrawTitleLine(const char* line, int16_t y) {
  const int width = kTitleText.x2 - kTitleText.x1 + 1;
  const int16_t x = int16_t((width - int(TextWidth(line))) / 2 + kTitleText.x1);
  MoveTo(x, y);
  DrawText(line);
}
}  // namespace

void SelectPicture(int16_t index) {
  PictureCatalog& c = pictureCatalog;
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
  constexpr ScreenRect kCleared = Inset(kTitleBox, 2, 1);
  FillRect(kCleared.x1, kCleared.y1, kCleared.x2, kCleared.y2);
  char line[256];
  std::strncpy(line, pictureCatalog.title[index], sizeof line - 1);
  line[sizeof line - 1] = 0;
  std::string spoken = line;
  for (char& c : spoken)
    if (c == '\\') c = ' ';
  AnnounceScreenTitle(spoken.c_str());
  if (char* cut = std::strchr(line, '\\')) {
    *cut = 0;
    DrawTitleLine(line, kTitleMiddleY - kTitleLineStepY / 2);
    DrawTitleLine(cut + 1, kTitleMiddleY + kTitleLineStepY / 2);
  } else {
    DrawTitleLine(line, kTitleMiddleY);
  }
  ShowPointer();
}

void FindByFirstLetter(uint16_t keyCode) {
  const PictureCatalog& c = pictureCatalog;
  if (c.pictureCount <= 0) return;
  const int key = std::toupper(keyCode & 0xFF);
  int i = c.currentPicture;
  for (int n = 0; n < c.pictureCount - 1; ++n) {
    i = i + 1 >= c.pictureCount ? 0 : i + 1;
    if (std::toupper(static_cast<unsigned char>(c.title[i][0])) == key) {
      PlayClick();
      SelectPicture(int16_t(i));
      return;
    }
  }
}

void ArmPictureDelay(int16_t ticks) {
  pictureDelayArmed = 1;
  pictureDelayStart = ReadTickCount();
  pictureDelayEnd = int16_t(uint16_t(pictureDelayStart) + uint16_t(ticks));
}

void DisarmPictureDelay() { pictureDelayArmed = 0; }

bool PictureDelayElapsed() {
  if (!pictureDelayArmed) return false;
  const int16_t now = ReadTickCount();
  if (pictureDelayStart < pictureDelayEnd) return now < pictureDelayStart || now > pictureDelayEnd;
  return now < pictureDelayStart && now > pictureDelayEnd;
}

void LoadAndShowPicture() {
  DisarmPictureDelay();
  const int16_t index = pictureCatalog.currentPicture;
  if (index < 0 || index >= pictureCatalog.pictureCount) return;
  // Fills made on the old picture while the new title waited for its delay
  // belong to the old picture's file.
  SaveColouring();
  LoadPictureDemonstration(pictureCatalog.fileName[index]);
  LoadPicture(index);
  // A playback that goes on with this picture's demonstration colours it
  // for show only.
  colouringFromDemonstration = playing && demoBuffer;
  DecodeRunLists();
  ForgetUndo();
  if (loadedPicture.kind == kFullPicture) {
    RenderFullPicture();
  } else {
    RenderQuarterPicture();
  }
  ReplayColourTable();
}

void StartDrawingScreen(int16_t index) {
  SetPointerVisibility(-1);
  SetUpDrawingDisplay();
  SetupInputDevice(setupParams.inputChoice);
  ReloadPointerSprite();
  ShowPointer();
  SetPointerVisibility(0);
  // A book without pictures keeps an empty picture area.
  if (pictureCatalog.pictureCount > 0) {
    SelectPicture(index);
    LoadAndShowPicture();
  }
  ShowPointer();
}
