#include "shell/program_state.h"

#include <cstring>

#include "colouring/flood_fill.h"
#include "colouring/palette.h"
#include "colouring/undo.h"
#include "demo/demo_hook.h"
#include "demo/demonstration.h"
#include "graphics/display_mode.h"
#include "graphics/pointer_display.h"
#include "graphics/primitives.h"
#include "graphics/sprite.h"
#include "graphics/text.h"
#include "input/event_queue.h"
#include "input/input_devices.h"
#include "input/joystick.h"
#include "input/pointer.h"
#include "picture/colour_table.h"
#include "picture/packed_picture.h"
#include "picture/run_lists.h"
#include "resources/diagnostics.h"
#include "resources/file_loader.h"
#include "resources/memory_blocks.h"
#include "resources/picture_catalog.h"
#include "resources/program_options.h"
#include "screen/hit_areas.h"
#include "screen/picture_selection.h"
#include "screen/pointer_commands.h"
#include "screen/text_label.h"
#include "setup/printer_list.h"
#include "setup/setup_lists.h"
#include "setup/setup_record.h"
#include "setup/text_fields.h"
#include "shell/startup.h"
#include "sound/speaker.h"

void ConnectProgram() {
  consumeHook = &DemoHook;
  UseRealPointerSprite();
  ConnectPointerHitTests();
}

void ResetProgramState() {
  // The blocks first, while the pointers to them are still known.
  ReleaseStartupBlocks();  // the picture, the list text, the font
  ReleaseUndoArea();
  ResetDemonstrations();
  // Then every block still held, also one whose pointer the list above
  // does not know or that the program lost.
  ReleaseAllBlocks();
  nearHeapCapacityBytes = kDefaultNearHeapBytes;
  farHeapCapacityBytes = kDefaultFarHeapBytes;

  // resources
  ResetDiagnosticConsole();
  programOptions = {};
  SetArchiveMode(0, "");
  lastArchiveOffset = 0;
  pictureCatalog = kNoPictures;

  // picture
  loadedPicture = kNoLoadedPicture;
  packedReader = {};
  fillCount = 0;
  std::memset(fillColour, 0, sizeof fillColour);
  std::memset(fillX, 0, sizeof fillX);
  std::memset(fillY, 0, sizeof fillY);
  colouringModified = 0;
  colouringFromDemonstration = 0;

  // graphics
  modeDescriptor = ModeDescriptor{};
  currentDescriptor = &modeDescriptor;
  videoBase = FarPtr{0xB800, 0};
  cgaColourSelect = 1;
  std::memset(derivedPatternRows, 0, sizeof derivedPatternRows);
  std::memset(bitDoublingTable, 0, sizeof bitDoublingTable);
  ResetSpriteState();
  PointerDisplay = {-1, -1, kShapeNone, 0};

  // colouring
  FillStack = {};
  anchorX = anchorRow = kNoAnchor;
  currentColourByte = 0x77;
  mixSwitch = 0;
  undoState = kNothingToUndo;

  // input
  EventQueue = {};
  CurrentInput = {};
  buttonTracking = 0;
  Joystick = {};
  mouseStatus = 0;
  mouseButtonCount = 0;
  mouseSetUp = joystickSetUp = 0;

  // screen
  quitRequested = 0;
  fromKeyboard = 0;
  pictureDelayArmed = 0;
  pictureDelayStart = pictureDelayEnd = 0;
  ResetTextLabel();

  // setup
  setupParams = kDefaultSetupParams;
  ForgetUnsavedSetupRecord();
  printerList = PrinterList{};
  RestoreSwitchEntries();
  insertMode = false;

  // shell
  startupFileNames = {};
  startupVideoMode = 0;

  ResetSpeaker();
  ConnectProgram();
}
