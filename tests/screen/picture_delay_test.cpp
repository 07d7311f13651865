// SPDX-License-Identifier: GPL-3.0-or-later
// The picture delay on the BIOS tick count, across both wrap-arounds of its
// signed 16-bit low word.
#include <gtest/gtest.h>

#include "screen/picture_selection.h"
#include "support/test_platform.h"

namespace {

class PictureDelayTest : public PlatformTest {
 protected:
  // Sets the BIOS count's low word; the work mark keeps the read from idling
  // into the next tick.
  void SetTicks(int16_t low) {
    machine->tickCount = uint16_t(low);
    MarkWork();
  }
};

struct DelayCase {
  const char* what;
  int16_t armedAt;
  int16_t ticks;
  int16_t now;
  bool elapsed;
};

}  // namespace

TEST_F(PictureDelayTest, RunsOutOnlyAfterItsTicks) {
  const DelayCase cases[] = {
      {"at once", 100, 18, 100, false},
      {"on the last tick", 100, 18, 118, false},
      {"one tick later", 100, 18, 119, true},
      {"counter wrapped below the start", 100, 18, 99, true},
      // Armed 8 ticks before 32767 passes to -32768: its end lies past the wrap.
      {"still positive", 32759, 18, 32767, false},
      {"just wrapped", 32759, 18, -32768, false},
      {"on the end", 32759, 18, -32759, false},
      {"11 ticks after the wrap", 32759, 18, -32758, true},
      {"start wrapped to the end's side", -32768, 18, -32700, true},
  };
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetTicks(c.armedAt);
    ArmPictureDelay(c.ticks);
    SetTicks(c.now);
    EXPECT_EQ(PictureDelayElapsed(), c.elapsed);
  }
}

TEST_F(PictureDelayTest, DisarmedNeverRunsOutAndRearmingStartsAfresh) {
  SetTicks(100);
  ArmPictureDelay(18);
  DisarmPictureDelay();
  SetTicks(200);
  EXPECT_FALSE(PictureDelayElapsed());
  // A second choice 10 ticks into the delay counts from its own moment.
  SetTicks(300);
  ArmPictureDelay(18);
  SetTicks(310);
  ArmPictureDelay(18);
  SetTicks(325);
  EXPECT_FALSE(PictureDelayElapsed());
  SetTicks(329);
  EXPECT_TRUE(PictureDelayElapsed());
}
