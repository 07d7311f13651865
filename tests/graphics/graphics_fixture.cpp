// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics_fixture.h"

#include <fstream>
#include <iterator>

#include "graphics/sprite.h"
#include "input/pointer.h"

void GraphicsTest::SetUp() { PlatformTest::SetUp(); }

void GraphicsTest::TearDown() {
  // The font is set outside the fixture, so one loaded by a test would otherwise still be set for
  // the next.
  SetScreenFont(nullptr, 0);
  PlatformTest::TearDown();
}

void GraphicsTest::Enter(DisplayMode mode) {
  // Indexed by DisplayMode, so the order must follow the enum: EGA16, CGA4, TANDY16, MCGA256.
  // TANDY16 always gets a Tandy 1000 here; a PCjr test has to configure its machine itself.
  static constexpr machine::AdapterKind kAdapter[4] = {machine::AdapterKind::kEga, machine::AdapterKind::kCga,
                                                       machine::AdapterKind::kTandy1000,
                                                       machine::AdapterKind::kVga};
  machine::MachineConfig config;
  config.adapter = kAdapter[mode];
  Reconfigure(config);
  // EnterGraphicsMode takes the mode from here, so it must be set first.
  modeDescriptor.displayMode = mode;
  EnterGraphicsMode();
  MarkPointerNotDrawn();
}

uint8_t GraphicsTest::Pixel(int x, int y) const {
  const machine::VideoHardware& v = machine->video;
  switch (modeDescriptor.displayMode) {
    case EGA16: {
      uint8_t c = 0;
      // Each plane gives one bit of the colour, with the leftmost pixel in bit 7. Pixel x = 10 is
      // bit 5 of byte 1 in its row.
      for (int p = 0; p < 4; ++p) c |= uint8_t(((v.Plane(p)[y * 40 + x / 8] >> (7 - x % 8)) & 1) << p);
      return c;
    }
    case CGA4:
      // Odd rows lie 8192 bytes after the even ones, four pixels to a byte. For x = 5, y = 3 that
      // is byte 8192 + 80 + 1, shifted right by 4.
      return (v.CgaMemory()[(y % 2) * 8192 + (y / 2) * 80 + x / 4] >> (6 - 2 * (x % 4))) & 3;
    case TANDY16: {
      // Rows go round four banks, two pixels to a byte with the left one in the high half. Row 6
      // is the second row of bank 2, at 16384 + 160.
      const uint8_t b = v.CgaMemory()[(y % 4) * 8192 + (y / 4) * 160 + x / 2];
      return x % 2 ? b & 0x0F : b >> 4;
    }
    default:
      return v.LinearMemory()[y * 320 + x];
  }
}

std::vector<uint8_t> GraphicsTest::Screen() const {
  std::vector<uint8_t> s(320 * 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) s[y * 320 + x] = Pixel(x, y);
  return s;
}

void GraphicsTest::PaintNoise(uint32_t seed) {
  // Keeps the noise within the colours the mode can show.
  const uint8_t mask = modeDescriptor.displayMode == CGA4      ? 3
                       : modeDescriptor.displayMode == MCGA256 ? 255
                                                               : 15;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      // The same seed paints the same picture, as unsigned overflow simply wraps. The colour comes
      // from bit 16 upwards because the low bits of such a generator repeat quickly.
      seed = seed * 1103515245u + 12345u;
      machine->video.PutPixel(x, y, uint8_t((seed >> 16) & mask));
    }
  }
}

void GraphicsTest::LoadBuiltFont() {
  std::ifstream in(std::string(TINTAMO_BINARY_DIR) + "/book/zelvan7.fnt", std::ios::binary);
  fontBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // On failure this leaves only this method, before a font is set; the calling test goes on.
  ASSERT_GT(fontBytes.size(), 258u) << "the book build makes zelvan7.fnt";
  SetScreenFont(fontBytes.data(), uint32_t(fontBytes.size()));
}

std::vector<std::string> Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  std::vector<std::string> out;
  // Stops after eight differences to keep a failure message readable. Positions assume the row
  // order of Screen(), so index 645 is reported as "5,2".
  for (size_t i = 0; i < a.size() && i < b.size() && out.size() < 8; ++i) {
    if (a[i] != b[i]) out.push_back(std::to_string(i % 320) + "," + std::to_string(i / 320));
  }
  return out;
}

std::string ModeName(const testing::TestParamInfo<DisplayMode>& info) {
  static const char* const kNames[4] = {"EGA16", "CGA4", "TANDY16", "MCGA256"};
  return kNames[info.param];
}
