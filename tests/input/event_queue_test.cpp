// SPDX-License-Identifier: GPL-3.0-or-later
#include "input_fixture.h"

namespace {

// Checks the input ring from both ends: Enqueue, typed keys and the mouse callback feed it, and
// ConsumeEvent moves the oldest event into the shared CurrentInput, where the tests read the
// result. Some tests also set or read the indices and the busy flag in EventQueue directly. The
// fixture resets the program state before each test, so events left by one test do not reach the
// next.
class EventQueueTest : public InputTest {};

TEST_F(EventQueueTest, IndicesWrapAroundAndEventsComeOutInOrder) {
  // Start near the end of the ring so that both indices pass slot 255.
  EventQueue.readIndex = EventQueue.writeIndex = 254;
  // The five events take slots 254, 255, 0, 1 and 2, which leaves the write index at 3.
  for (uint16_t i = 0; i < 5; ++i) Enqueue(kPointerEventKind, kLeftPressed, i, 30 + i, 40);
  EXPECT_EQ(EventQueue.writeIndex, 3);
  EXPECT_EQ(EventQueuePending(), 5);
  for (uint16_t i = 0; i < 5; ++i) {
    ConsumeEvent();
    EXPECT_EQ(CurrentInput.eventBits, kLeftPressed);
    EXPECT_EQ(CurrentInput.buttons, i);
    EXPECT_EQ(CurrentInput.pointerX, 30 + i);
  }
  EXPECT_EQ(EventQueue.readIndex, 3);
  ConsumeEvent();
  EXPECT_EQ(CurrentInput.eventBits, 0) << "an empty ring gives eventBits 0";
  EXPECT_EQ(CurrentInput.pointerX, 34) << "and keeps the last position";
}

TEST_F(EventQueueTest, DeviceEventIsDroppedWhileTheQueueIsBusy) {
  EventQueue.busy = 1;
  MouseCallback(kPointerMoved, 0, 100, 50);
  EXPECT_TRUE(EventQueueEmpty());
  EventQueue.busy = 0;
  MouseCallback(kPointerMoved, 1, 101, 50);
  ASSERT_EQ(EventQueuePending(), 1);
  // The dropped event used no slot, so the accepted one is in slot 0; its x of 101 becomes 50 by
  // integer division.
  const InputEvent& e = EventQueue.slots[0];
  EXPECT_EQ(e.word3, 50) << "x is halved from the driver's 640-column scale";
  EXPECT_EQ(e.word2, 1);
  EXPECT_EQ(EventQueue.busy, 0) << "a device never takes the busy flag";
}

TEST_F(EventQueueTest, FullRingRefusesTheNextEventInsteadOfLosingAll) {
  // A 256th event would bring the write index round to the read index, and equal indices mean an
  // empty ring.
  for (int i = 0; i < 255; ++i) Enqueue(kKeyEventKind, uint16_t('a' + i % 26), 0, 0, 0);
  ASSERT_EQ(EventQueuePending(), 255);
  Enqueue(kKeyEventKind, '!', 0, 0, 0);
  MouseCallback(kPointerMoved, 0, 100, 50);
  EXPECT_EQ(EventQueuePending(), 255);
  for (int i = 0; i < 255; ++i) {
    ConsumeEvent();
    ASSERT_EQ(CurrentInput.keyCode, 'a' + i % 26);
  }
  EXPECT_TRUE(EventQueueEmpty());
}

TEST_F(EventQueueTest, KeysBecomeKeyEventsWithTheExtendedFlag) {
  host.TypeKey('y', 0x15);
  host.TypeKey(0, 0x3B);  // F1
  ConsumeEvent();
  EXPECT_EQ(CurrentInput.eventBits, kKeyEventBits);
  EXPECT_EQ(CurrentInput.keyCode, 'y');
  EXPECT_EQ(CurrentInput.keyExtended, 0);
  ConsumeEvent();
  EXPECT_EQ(CurrentInput.keyCode, 0x3B);
  EXPECT_EQ(CurrentInput.keyExtended, 1);
}

TEST_F(EventQueueTest, MouseEventsReachTheQueueThroughTheDriverCallback) {
  SetupInputDevice(kInputMouse);
  // The host position is in 320 columns; the driver doubles x and the callback halves it again, so
  // 150 comes back unchanged.
  machine->mouse.HostMoveTo(150, 90);
  machine->mouse.HostButtons(1);
  DrainEvents();
  EXPECT_EQ(CurrentInput.eventBits & kLeftPressed, kLeftPressed);
  EXPECT_EQ(CurrentInput.pointerX, 150);
  EXPECT_EQ(CurrentInput.pointerY, 90);
}

TEST_F(EventQueueTest, PositionsOutsideTheDrawingScreenAreHeldToItsEdges) {
  // After halving, x is held to 20..299 and y to 4..195: 639 becomes 319, then 299. 0xFFFF halves
  // as an unsigned x to 32767 and ends at the right edge, but as y it counts as -1 and ends at the
  // top.
  struct Case {
    uint16_t x, y;
    int16_t wantX, wantY;
  } cases[] = {{0, 0, 20, 4}, {639, 199, 299, 195}, {0xFFFF, 0xFFFF, 299, 4}, {400, 100, 200, 100}};
  for (const Case& c : cases) {
    MouseCallback(kPointerMoved, 0, c.x, c.y);
    ConsumeEvent();
    EXPECT_EQ(CurrentInput.pointerX, c.wantX) << c.x;
    EXPECT_EQ(CurrentInput.pointerY, c.wantY) << c.y;
  }
}

}  // namespace
