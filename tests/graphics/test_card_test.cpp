// SPDX-License-Identifier: GPL-3.0-or-later
// A test card per display mode (colours, mixes, frames, exclusive-or,
// text, icons and pointers), screenshot by the script host and compared
// with a golden picture as decoded pixels. TINTAMO_UPDATE_GOLDEN=1 rewrites
// the goldens; a mismatch leaves the actual picture in the build tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "graphics/icon.h"
#include "graphics/sprite.h"
#include "graphics/text.h"
#include "graphics_fixture.h"
#include "host/files/png_file.h"
#include "host/script/script_host.h"
#include "platform/hosting/platform_install.h"

namespace {

void DrawTestCard() {
  SetViewport(kWholeScreen);
  SetSpanAlignment(0);
  SetColour(0);
  FillRect(0, 0, 319, 199);
  // The sixteen colours, then eight two-colour mixes on the next band.
  for (int c = 0; c < 16; ++c) {
    SetColour(uint8_t(c));
    FillRect(int16_t(20 * c), 0, int16_t(20 * c + 19), 19);
  }
  for (int m = 0; m < 8; ++m) {
    const uint16_t s = uint16_t(2 * m), f = uint16_t(15 - 2 * m);
    uint16_t rows[8];
    for (int r = 0; r < 8; ++r)
      rows[r] = r % 2 ? uint16_t(f << 12 | s << 8 | f << 4 | s) : uint16_t(s << 12 | f << 8 | s << 4 | f);
    SetPattern(rows);
    FillRect(int16_t(40 * m), 20, int16_t(40 * m + 39), 39);
  }
  // The drawing screen: paper, a framed button row, a highlight drawn twice
  // (gone) and once (inverted), with spans aligned to pixel pairs.
  SetViewport(kDrawingScreen);
  SetSpanAlignment(1);
  SetColour(15);
  FillRect(0, 40, 279, 191);
  SetColour(1);
  FillRect(0, 40, 279, 62);
  SetColour(0);
  FrameRect(0, 40, 279, 62);
  FrameRect(3, 70, 96, 110);
  SetColour(12);
  FillRect(9, 75, 40, 100);
  SetWriteMode(3);
  SetColour(15);
  FillRect(30, 80, 60, 90);
  FillRect(30, 80, 60, 90);
  FillRect(50, 95, 90, 105);
  SetWriteMode(0);
  const IconImage* const icons[] = {&previousIcon, &nextIcon, &printIcon, &eraseIcon,
                                    &stopIcon,     &oopsIcon, &yesIcon,   &noIcon};
  int x = 5;
  for (const IconImage* icon : icons) {
    DrawIcon(*icon, int16_t(x), 45);
    x += 2 * icon->widthBytes + 13;
  }
  // Text (always white) at odd positions over colours.
  SetColour(4);
  FillRect(100, 140, 279, 160);
  SetColour(1);
  FillRect(100, 68, 279, 84);
  MoveTo(103, 71);
  DrawText("Is your printer on and ready?");
  MoveTo(105, 145);
  DrawText("Yes  No  Oops!  0123456789");
  // The pointer: a light green crayon over the paper (one sprite shows at
  // a time, so the arrow is drawn and then moved off by the crayon's draw).
  LoadPointerSprite(0);
  DrawPointerSprite(60, 54, true);
  const SpriteShape plain = crayonPointer;
  for (int i = 0; i < crayonPointer.widthBytes * crayonPointer.heightRows; ++i)
    crayonPointer.image[i] = crayonColourTemplate[i] & uint8_t(10 * 17);
  LoadPointerSprite(1);
  crayonPointer = plain;
  DrawPointerSprite(150, 180, true);
}

class TestCardTest : public GraphicsTest, public testing::WithParamInterface<DisplayMode> {};

TEST_P(TestCardTest, MatchesGolden) {
  const std::string name = std::string("card-") + ModeName({GetParam(), 0}) + ".png";
  const std::filesystem::path out = bookDir / "shots";
  std::string error;
  auto scriptHost = ScriptHost::Create("screenshot " + name + "\n", ScriptHostOptions{out.string()}, &error);
  ASSERT_TRUE(scriptHost) << error;
  Enter(GetParam());
  LoadBuiltFont();
  DrawTestCard();
  InstallPlatform(machine.get(), scriptHost.get(), bookDir.string());
  scriptHost->Pump(*machine);
  InstallPlatform(machine.get(), &host, bookDir.string());
  EXPECT_TRUE(scriptHost->problems.empty());

  const std::string golden = std::string(TINTAMO_SOURCE_DIR) + "/tests/graphics/data/" + name;
  const std::string actual =
      std::string(TINTAMO_BINARY_DIR) + "/" + name.substr(0, name.size() - 4) + "-actual.png";
  PngImage shot, expected;
  ASSERT_TRUE(ReadPng((out / name).string(), &shot, false, &error)) << error;
  if (std::getenv("TINTAMO_UPDATE_GOLDEN")) {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    std::filesystem::copy_file(out / name, golden, std::filesystem::copy_options::overwrite_existing);
  }
  ASSERT_TRUE(ReadPng(golden, &expected, false, &error)) << error;
  ASSERT_EQ(shot.width, expected.width);
  ASSERT_EQ(shot.height, expected.height);
  size_t differing = 0;
  for (size_t i = 0; i < shot.pixels.size(); i += 3)
    differing += shot.pixels[i] != expected.pixels[i] || shot.pixels[i + 1] != expected.pixels[i + 1] ||
                 shot.pixels[i + 2] != expected.pixels[i + 2];
  if (differing)
    std::filesystem::copy_file(out / name, actual, std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(differing, 0u) << "actual picture: " << actual;
}

INSTANTIATE_TEST_SUITE_P(Modes, TestCardTest, testing::ValuesIn(kAllModes), ModeName);

}  // namespace
