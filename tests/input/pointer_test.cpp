// SPDX-License-Identifier: GPL-3.0-or-later
#include "input_fixture.h"

namespace {

// Checks how PollInput turns queued events and typed keys into pointer moves, clicks and key
// events, and when the pointer image is redrawn. Moves wait in the ring until a poll takes them
// into CurrentInput; drawing, shape loading and the area test go to recorders in pointerDoubles.
// The keyboard is chosen as the device, so that input comes only from what a test queues or types.
// The log is cleared last in the set-up, so it starts empty.
class PointerTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    SetupInputDevice(kInputKeyboard);
    pointerDoubles.Clear();
  }
};

TEST_F(PointerTest, BurstOfPureMovementIsDrawnOnceAtTheLastPosition) {
  for (int i = 0; i < 20; ++i) Enqueue(kPointerEventKind, kPointerMoved, 0, uint16_t(100 + i), 50);
  // A poll does not stop at pure movement: it takes all 20 events, ends with eventBits 0 and draws
  // once, at 100 + 19 = 119.
  PollInput();
  EXPECT_EQ(CurrentInput.eventBits, 0);
  EXPECT_EQ(CurrentInput.pointerX, 119);
  EXPECT_TRUE(EventQueueEmpty());
  EXPECT_EQ(pointerDoubles.draws, (std::vector<SpriteDraw>{{119, 50, true}}));
}

TEST_F(PointerTest, PollEndsAtTheFirstPressOrRelease) {
  struct Case {
    uint16_t bits;
  } cases[] = {{kPointerMoved | kLeftPressed}, {kRightPressed}, {kMiddlePressed}, {kLeftReleased}};
  for (const Case& c : cases) {
    // Each round leaves its last movement in the ring, which would otherwise come first in the
    // next round.
    ResetEventQueue();
    Enqueue(kPointerEventKind, kPointerMoved, 0, 60, 60);
    Enqueue(kPointerEventKind, c.bits, 0, 61, 61);
    Enqueue(kPointerEventKind, kPointerMoved, 0, 62, 62);
    PollInput();
    EXPECT_EQ(CurrentInput.eventBits, c.bits);
    EXPECT_EQ(CurrentInput.pointerX, 61);
    EXPECT_EQ(EventQueuePending(), 1) << "the movement after the press waits";
  }
}

TEST_F(PointerTest, KeyWithoutMovementLeavesThePointerImageAlone) {
  PollInput();  // first draw at (20, 4)
  pointerDoubles.Clear();
  host.TypeKey('a', 0x1E);
  PollInput();
  // The key ends the poll, but neither place nor shape has changed since the first draw, so
  // nothing is drawn.
  EXPECT_EQ(CurrentInput.eventBits, kKeyEventBits);
  EXPECT_TRUE(pointerDoubles.draws.empty());
}

TEST_F(PointerTest, EnterClicksAtThePointerInTwoPolls) {
  MovePointerTo(120, 80);
  PollInput();
  host.TypeKey(13, 0x1C);
  PollInput();
  EXPECT_EQ(CurrentInput.eventBits, kLeftPressed);
  // The click is made from the key and no mouse button is held, so the button state stays 0
  // although the event bits report a left press.
  EXPECT_EQ(CurrentInput.buttons, 0);
  EXPECT_EQ(CurrentInput.pointerX, 120);
  EXPECT_EQ(CurrentInput.pointerY, 80);
  PollInput();
  EXPECT_EQ(CurrentInput.eventBits, kLeftReleased);
}

// Pointer keys from (150, 100): extended code, shift flags, expected position.
TEST_F(PointerTest, PointerKeysMoveByTheirStepsWithShiftAndCtrl) {
  // Plain arrows step 1 pixel up or down and 2 sideways; Shift or Ctrl makes that 12 and 24. The
  // other codes carry the large step themselves and need no flag, and a flag does not enlarge it
  // further: 157 with 0x04 still moves 24, from 150 to 174.
  struct Case {
    uint8_t code;
    uint8_t flags;
    int16_t x, y;
  } cases[] = {
      {72, 0, 150, 99},   {72, 0x01, 150, 88},   {80, 0, 150, 101},   {80, 0x02, 150, 112},
      {75, 0, 148, 100},  {75, 0x04, 126, 100},  {77, 0, 152, 100},   {77, 0x01, 174, 100},
      {73, 0, 150, 88},   {132, 0, 150, 88},     {141, 0, 150, 88},   {144, 0, 150, 88},
      {152, 0, 150, 88},  {81, 0, 150, 112},     {118, 0, 150, 112},  {145, 0, 150, 112},
      {150, 0, 150, 112}, {160, 0, 150, 112},    {115, 0, 126, 100},  {155, 0, 126, 100},
      {116, 0, 174, 100}, {157, 0x04, 174, 100}, {72, 0x08, 150, 99},  // Alt alone is no Shift
  };
  for (const Case& c : cases) {
    ResetEventQueue();
    CurrentInput.pointerX = 150;
    CurrentInput.pointerY = 100;
    SetShiftFlags(c.flags);
    host.TypeKey(0, c.code);
    PollInput();
    EXPECT_EQ(CurrentInput.pointerX, c.x) << int(c.code) << " flags " << int(c.flags);
    EXPECT_EQ(CurrentInput.pointerY, c.y) << int(c.code) << " flags " << int(c.flags);
    // Pointer keys are used up as movement and are not reported as key events as well.
    EXPECT_EQ(CurrentInput.eventBits, 0);
  }
}

// Keys typed faster than the loop polls are read while the moves of the
// keys before them still wait in the ring; every step must count, and Enter
// must click where those steps lead.
TEST_F(PointerTest, KeysTypedAheadMoveAndClickFromTheWaitingMoves) {
  CurrentInput.pointerX = 150;
  CurrentInput.pointerY = 100;
  // CurrentInput changes only when a move is taken from the ring. Steps counted from it would all
  // start at x 150, and the last would win; they have to start from the newest waiting move.
  for (int i = 0; i < 4; ++i) host.TypeKey(0, 77);  // right arrow
  for (int i = 0; i < 3; ++i) host.TypeKey(0, 80);  // down arrow
  host.TypeKey(13, 0x1C);
  host.TypeKey(0, 75);  // left arrow, after the click
  PollInput();
  EXPECT_EQ(CurrentInput.eventBits, kLeftPressed);
  // Four steps of 2 lead to 158 and three steps of 1 to 103, and the press carries that position.
  EXPECT_EQ(CurrentInput.pointerX, 158);
  EXPECT_EQ(CurrentInput.pointerY, 103);
  PollInput();
  EXPECT_EQ(CurrentInput.eventBits, kLeftReleased);
  PollInput();
  // The left arrow typed after Enter takes effect only now, once press and release have each ended
  // a poll: 158 - 2 = 156.
  EXPECT_EQ(CurrentInput.pointerX, 156);
  EXPECT_EQ(CurrentInput.pointerY, 103);
}

TEST_F(PointerTest, OtherExtendedKeysAreKeyEvents) {
  host.TypeKey(0, 0x3B);  // F1
  PollInput();
  EXPECT_EQ(CurrentInput.eventBits, kKeyEventBits);
  EXPECT_EQ(CurrentInput.keyCode, 0x3B);
}

TEST_F(PointerTest, MovesStopAtTheDrawingScreenEdges) {
  // The large steps still fit a signed 16-bit sum, as 299 + 32000 = 32299, so they are held to the
  // edge and do not wrap to the other side. Each axis is held on its own: from (290, 5) the sums
  // 314 and -7 become 299 and 4.
  struct Case {
    int16_t fromX, fromY, dx, dy, x, y;
  } cases[] = {{21, 50, -2, 0, 20, 50},
               {50, 190, 0, 12, 50, 195},
               {290, 5, 24, -12, 299, 4},
               {20, 4, -32000, -32000, 20, 4},
               {299, 195, 32000, 32000, 299, 195}};
  for (const Case& c : cases) {
    CurrentInput.pointerX = c.fromX;
    CurrentInput.pointerY = c.fromY;
    MovePointerBy(c.dx, c.dy);
    PollInput();
    EXPECT_EQ(CurrentInput.pointerX, c.x);
    EXPECT_EQ(CurrentInput.pointerY, c.y);
  }
  MovePointerTo(-5, 500);
  PollInput();
  EXPECT_EQ(CurrentInput.pointerX, 20);
  EXPECT_EQ(CurrentInput.pointerY, 195);
}

TEST_F(PointerTest, KeyMovesPlaceTheMouseDriverPointerToo) {
  SetupInputDevice(kInputMouse);
  MovePointerTo(100, 60);
  // The driver gets x doubled for its 640 columns and y unchanged. If it kept its old place, the
  // next mouse movement would make the pointer jump back.
  EXPECT_EQ(machine->mouse.x(), 200);
  EXPECT_EQ(machine->mouse.y(), 60);
}

TEST_F(PointerTest, OnlyTheOutermostHideAndShowTouchThePointer) {
  PollInput();
  pointerDoubles.Clear();
  HidePointer();
  HidePointer();
  ShowPointer();
  // Hides nest: the second hide and the first show draw nothing. Erasing is recorded as (0, 0)
  // with show false, whatever the pointer's position.
  EXPECT_EQ(pointerDoubles.draws, (std::vector<SpriteDraw>{{0, 0, false}}));
  ShowPointer();
  EXPECT_EQ(pointerDoubles.draws, (std::vector<SpriteDraw>{{0, 0, false}, {20, 4, true}}));
}

TEST_F(PointerTest, ShapeFollowsTheAreaUnderThePointerAndTheTrackingFlag) {
  // The rows depend on their order, because the loaded shape carries over from one to the next.
  // Area 0 without tracking wants shape 1; areas 7, 8 and 9, or tracking in area 0, want shape 0.
  // Going from 8 to 7 therefore loads nothing.
  struct Case {
    int16_t area;
    uint16_t tracking;
    int16_t load;  // -1: no new shape loaded
  } cases[] = {{0, 0, 1}, {0, 0, -1}, {8, 0, 0}, {7, 0, -1}, {0, 0, 1}, {0, 1, 0}, {9, 0, -1}};
  for (const Case& c : cases) {
    pointerDoubles.loads.clear();
    pointerDoubles.draws.clear();
    pointerDoubles.shapeArea = c.area;
    buttonTracking = c.tracking;
    PollInput();
    if (c.load < 0) {
      EXPECT_TRUE(pointerDoubles.loads.empty()) << c.area;
      EXPECT_TRUE(pointerDoubles.draws.empty()) << "same shape, same place: no redraw";
    } else {
      EXPECT_EQ(pointerDoubles.loads, std::vector<int16_t>{c.load}) << c.area;
      EXPECT_EQ(pointerDoubles.draws.size(), 1u) << "a new shape is drawn even in place";
    }
  }
}

TEST_F(PointerTest, MovementWhileHiddenIsDrawnAtTheNextShow) {
  PollInput();
  HidePointer();
  // Drops the erase that HidePointer recorded, so that only draws made while hidden would show up.
  pointerDoubles.Clear();
  MovePointerTo(200, 100);
  PollInput();
  EXPECT_TRUE(pointerDoubles.draws.empty()) << "no draw over a hidden pointer's background";
  ShowPointer();
  // The poll moved the position without drawing, so the show draws once, at the new place.
  EXPECT_EQ(pointerDoubles.draws, (std::vector<SpriteDraw>{{200, 100, true}}));
}

}  // namespace
