// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_fixture.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/memory.h"
#include "resources/program_options.h"
#include "setup/setup_lists.h"
#include "setup/setup_record.h"
#include "setup/text_fields.h"

namespace {
// Waits for the next tick with nothing typed; a two-second pause takes
// about 37 of them.
constexpr int kIdleWaitsBeforeGivingUp = 200;
}  // namespace

// Installs the wait hook that drives a test: keys already typed are used up first, then one queued
// step runs per wait.
void SetupTest::SetUp() {
  PlatformTest::SetUp();
  // Shared, because the hook keeps counting after SetUp has returned.
  auto idle = std::make_shared<int>(0);
  host.onWait = [this, idle](machine::Machine& m) {
    if (!host.pendingKeys.empty() || !m.keyboard.Empty()) {
      *idle = 0;
    } else if (!steps.empty()) {
      *idle = 0;
      // Taken off the queue before it runs, so a step that waits or throws is not run a second
      // time.
      auto step = std::move(steps.front());
      steps.pop_front();
      step();
    } else if (++*idle > kIdleWaitsBeforeGivingUp) {
      *idle = 0;
      // Thrown on the 201st idle wait in a row, which ends code that would otherwise wait for a
      // key forever.
      throw KeysRanOut{};
    }
  };
}

void SetupTest::Type(std::initializer_list<int> keys) {
  for (int key : keys) {
    // Codes from 256 up stand for extended keys: 256 + 59 is sent as character 0 with code 59.
    if (key >= 256) {
      host.TypeKey(0, uint8_t(key - 256));
    } else {
      host.TypeKey(uint8_t(key), 0);
    }
  }
}

void SetupTest::Type(const std::string& text) { host.TypeText(text); }

char SetupTest::CharAt(int column, int row) {
  // A cell of the 40-column text page takes two bytes, character then attribute: column 5, row 2
  // is at offset 170, its attribute at 171.
  return char(PeekByte(0xB800, uint16_t((row * 40 + column) * 2)));
}

int SetupTest::AttrAt(int column, int row) { return PeekByte(0xB800, uint16_t((row * 40 + column) * 2 + 1)); }

std::string SetupTest::Row(int row) {
  std::string text;
  for (int column = 0; column < 40; ++column) text += CharAt(column, row);
  return text;
}

std::string SetupTest::TextAt(int column, int row) {
  std::string text = Row(row).substr(size_t(column));
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text goes and the
  // result is empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int SetupTest::ErrorTones() const {
  constexpr uint16_t kDivisor4000Hz = uint16_t(1193182 / 4000);
  int count = 0;
  for (const auto& sound : host.sounds) {
    for (const auto& segment : sound) {
      if (segment.divisor == kDivisor4000Hz) {
        ++count;
        // A sound counts once, however many of its segments have this divisor.
        break;
      }
    }
  }
  return count;
}

void SetupTest::SaveScreenshot(const std::string& name) {
  constexpr int kWidth = machine::VideoHardware::kFrameWidth;
  constexpr int kHeight = machine::VideoHardware::kFrameHeight;
  std::vector<uint8_t> rgb(size_t(kWidth * kHeight * 3));
  machine->video.RenderFrame(rgb.data());
  const auto dir = std::filesystem::path(TINTAMO_BINARY_DIR) / "screens" / "setup";
  std::filesystem::create_directories(dir);
  FILE* file = std::fopen((dir / (name + ".png")).c_str(), "wb");
  // A failure here returns from this helper only; the calling test goes on.
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < kHeight; ++y) png_write_row(png, rgb.data() + size_t(y * kWidth * 3));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

// The count leaves out the "No printer" line, so 120 gives 121 entries. Profile letters run from A
// to J and start again: printer 10 gets J, printer 11 gets A.
std::string PrintersFile(int printers) {
  std::string text = "A No printer\r\n";
  for (int i = 1; i <= printers; ++i) {
    text += char('A' + (i - 1) % 10);
    text += " Printer " + std::to_string(i) + "\r\n";
  }
  return text + "^\r\n";
}
