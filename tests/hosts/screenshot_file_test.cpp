// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots are written as safely as printouts: a power cut at any step
// leaves the picture that stood under the name before, or the new one
// whole; never an empty or half file.
#include <gtest/gtest.h>

#include "host/files/png_file.h"
#include "hosts/host_test_dirs.h"
#include "hosts/power_cut.h"

namespace fs = std::filesystem;

TEST(ScreenshotFile, SurvivesAPowerCutAtEveryStep) {
  TempDirectory dir("screenshot-cut");
  const fs::path path = dir.path / "shot.png";
  const std::vector<uint8_t> before(4 * 2 * 3, 0x11), after(4 * 2 * 3, 0xEE);
  bool completed = false;
  for (int step = 0; !completed && step < 20; ++step) {
    SCOPED_TRACE("cut at step " + std::to_string(step));
    ASSERT_TRUE(WritePngRgb(path.string(), 4, 2, before.data()));
    bool saved = false;
    {
      PowerCut cut(step);
      saved = WritePngRgb(path.string(), 4, 2, after.data());
      completed = !cut.Happened();
      cut.Restore();
    }
    EXPECT_EQ(saved, completed);
    PngImage image;
    ASSERT_TRUE(ReadPng(path.string(), &image));
    // Once renamed the new picture stands, even when the folder's sync was cut.
    EXPECT_TRUE(image.pixels == before || image.pixels == after);
    if (completed) {
      EXPECT_EQ(image.pixels, after);
    }
  }
  EXPECT_TRUE(completed);
  EXPECT_FALSE(fs::exists(dir.path / "shot.png.part"));
}
