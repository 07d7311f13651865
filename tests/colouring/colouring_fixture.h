#pragma once
// A machine in MCGA256 on the drawing screen, with a line drawing loaded;
// one byte of video memory per pixel makes painted regions easy to read.
#include <string>
#include <vector>

#include "colouring/colouring_links.h"
#include "colouring/flood_fill.h"
#include "colouring/palette.h"
#include "colouring/pending_links.h"
#include "colouring/undo.h"
#include "graphics/display_mode.h"
#include "graphics/primitives.h"
#include "input/event_queue.h"
#include "input/pointer.h"
#include "platform/memory.h"
#include "support/test_platform.h"

class ColouringTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    EnterMode(4);
    currentColourByte = 0x77;
    mixSwitch = 0;
    undoState = kNothingToUndo;
    UndoArea = nullptr;
    pendingPicture = PendingPicture{};
    PointerDisplay = PointerDisplayState{-1, -1, kShapeNone, 0};
    EventQueue = EventQueueState{};
  }
  void TearDown() override {
    ReleaseUndoArea();
    PlatformTest::TearDown();
  }
  // displayChoice 1 CGA, 2 EGA, 3 Tandy, 4 MCGA.
  void EnterMode(int16_t choice) {
    ChooseDisplayMode(choice);
    EnterGraphicsMode();
    SetViewport(kDrawingScreen);
    SetSpanAlignment(1);
    SetWriteMode(0);
  }
  void Open(int kind, const std::vector<std::string>& art) {
    LoadPendingPicture(kind, art);
    undoState = kUndoHoldsScratch;
  }
  // The MCGA256 pixel at picture-area position (viewport x, picture row).
  uint8_t Pixel(int x, int row) const { return PeekByte(0xA000, uint16_t((24 + row) * 320 + 20 + x)); }
  // The first `rows` rows of the picture area as text: '#' line (0), '.'
  // bare paper (0x77), otherwise the pixel's hexadecimal low nibble.
  std::vector<std::string> Screen(int rows, int width) const {
    std::vector<std::string> out;
    for (int r = 0; r < rows; ++r) {
      std::string line;
      for (int x = 0; x < width; ++x) {
        const uint8_t v = Pixel(x, r);
        line += v == 0 ? '#' : v == 0x77 ? '.' : "0123456789ABCDEF"[v & 15];
      }
      out.push_back(line);
    }
    return out;
  }
  void Click(int16_t x, int16_t row) {
    SaveUndo();
    WriteColourTable();
    FillAtPoint(x, int16_t(row + 20));
  }
};
