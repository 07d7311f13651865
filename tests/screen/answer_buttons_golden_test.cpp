// SPDX-License-Identifier: GPL-3.0-or-later
// The question box with its Yes and No buttons, Yes held down, and the
// description page with its Ok button, per display mode, compared with
// golden pictures as decoded pixels. TINTAMO_UPDATE_GOLDEN=1 rewrites the
// goldens; a mismatch leaves the actual picture in the build tree.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "screen/screen_fixture.h"

namespace fs = std::filesystem;

namespace {

const std::string kPark = "move 250 140\nwait 1\n";

struct ModeCase {
  const char* name;
  int16_t displayChoice;
  machine::AdapterKind adapter;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class AnswerButtonsGolden : public ScreenScenario, public ::testing::WithParamInterface<ModeCase> {
 protected:
  // Compares the screenshot `shot` of the last run with its golden.
  void ExpectGolden(const std::string& shot) {
    const std::string name = shot.substr(0, shot.size() - 4) + "-" + GetParam().name + ".png";
    const fs::path golden = fs::path(TINTAMO_SOURCE_DIR) / "tests/screen/data" / name;
    const fs::path actual = fs::path(TINTAMO_BINARY_DIR) / ("answer-buttons-" + name);
    if (std::getenv("TINTAMO_UPDATE_GOLDEN")) {
      fs::create_directories(golden.parent_path());
      fs::copy_file(out / shot, golden, fs::copy_options::overwrite_existing);
    }
    const PngImage expected = ReadGolden(golden);
    const PngImage got = Shot(shot);
    ASSERT_EQ(got.width, expected.width) << name;
    ASSERT_EQ(got.height, expected.height) << name;
    if (!SameArea(got, expected, 0, 0, got.width - 1, got.height - 1)) {
      fs::copy_file(out / shot, actual, fs::copy_options::overwrite_existing);
      ADD_FAILURE() << name << " differs from its golden; actual picture: " << actual;
    }
  }

  static PngImage ReadGolden(const fs::path& path) {
    PngImage image;
    EXPECT_TRUE(ReadPng(path.string(), &image)) << path;
    return image;
  }
};

}  // namespace

TEST_P(AnswerButtonsGolden, QuestionBoxAndDescriptionPage) {
  BookSettings settings;
  settings.displayChoice = GetParam().displayChoice;
  settings.options = "/DSC\r\n/END\r\n";
  WriteBook(settings);
  WriteFile(book / "desc" / "BOXES.dsc", "Four boxes, each waiting\r\nfor a colour.\r\n\x1a");
  machine::MachineConfig config;
  config.adapter = GetParam().adapter;
  // The Erase question; Yes held, then released off the button; No; then
  // the title box's page, and its Ok.
  const std::string script =
      kStartWait + "click " + std::to_string(kEraseX) + " " + std::to_string(kButtonY) + "\nwait 5\n" +
      kPark + "screenshot question.png\n" + "move " + std::to_string(kYesX) + " " + std::to_string(kYesY) +
      "\nwait 1\npress\nwait 1\nmove 250 140\nwait 1\nmove " + std::to_string(kYesX) + " " +
      std::to_string(kYesY) + "\nwait 1\nscreenshot yes-held.png\nmove 250 140\nwait 1\nrelease\nwait 2\n" +
      "click " + std::to_string(kNoX) + " " + std::to_string(kNoY) + "\nwait 5\n" + "click 60 182\nwait 5\n" +
      kPark + "screenshot page.png\nclick 265 183\nwait 5\n";
  ASSERT_EQ(Run(script, config), 0);
  for (const char* shot : {"question.png", "yes-held.png", "page.png"}) {
    SCOPED_TRACE(shot);
    ExpectGolden(shot);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, AnswerButtonsGolden,
                         ::testing::Values(ModeCase{"mcga", 4, machine::AdapterKind::kVga},
                                           ModeCase{"cga", 1, machine::AdapterKind::kCga}),
                         [](const auto& info) { return std::string(info.param.name); });
