// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine/vga_adapter.h"

#include <algorithm>

#include "platform/machine/frame_conversion.h"

namespace machine {

namespace {

// 6-bit DAC values to 8 bits, rounded (a shift by two comes out too dark).
uint8_t DacTo8Bits(uint8_t v) { return uint8_t(((v & vga::kDacBits) * 255 + 31) / 63); }

// The VGA BIOS's grey ramp (entries 16-31) and, for its nine hue rings
// (entries 32-247), the five levels of each ring from the weakest to the full
// component: three intensities, each strongly, half and lightly saturated.
constexpr uint8_t kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
constexpr uint8_t kRingLevels[9][5] = {
    {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
};

}  // namespace

std::array<uint8_t, 3> VgaAdapter::DefaultDacEntry(int index) {
  if (index < 16) {
    // The sixteen RGBI colours, 6 bits each.
    const FrameColour c = kRgbiColours[size_t(index)];
    return {uint8_t((c & 0xFF) >> 2), uint8_t((c >> 8 & 0xFF) >> 2), uint8_t((c >> 16 & 0xFF) >> 2)};
  }
  if (index < 32) {
    const uint8_t v = kGreys[index - 16];
    return {v, v, v};
  }
  if (index >= 248) return {0, 0, 0};
  // Each ring of 24 goes round the hues from blue: red rises to magenta,
  // blue falls to red, green rises to yellow, red falls to green, blue rises
  // to cyan, green falls back towards blue; four steps each.
  const uint8_t* level = kRingLevels[(index - 32) / 24];
  const int step = (index - 32) % 24, phase = step / 4, k = step % 4;
  int r = 0, g = 0, b = 0;
  switch (phase) {
    case 0:
      r = k, g = 0, b = 4;
      break;
    case 1:
      r = 4, g = 0, b = 4 - k;
      break;
    case 2:
      r = 4, g = k, b = 0;
      break;
    case 3:
      r = 4 - k, g = 4, b = 0;
      break;
    case 4:
      r = 0, g = 4, b = k;
      break;
    default:
      r = 0, g = 4 - k, b = 4;
      break;
  }
  return {level[r], level[g], level[b]};
}

VgaAdapter::VgaAdapter(uint64_t* changes) : changes_(changes), memory_(vga::kSize) {}

void VgaAdapter::Attach(PortMap& ports) {
  for (uint16_t port = vga::kPelMaskPort; port <= vga::kDacDataPort; ++port) ports.Claim(port, this);
}

uint8_t VgaAdapter::PortIn(uint16_t port, uint64_t /*nanos*/) {
  switch (port) {
    case vga::kPelMaskPort:
      return pelMask_;
    case vga::kDacWriteIndexPort:
      return writeIndex_;
    case vga::kDacDataPort: {
      const uint8_t v = dac_[readIndex_][readComponent_];
      if (++readComponent_ == 3) {
        readComponent_ = 0;
        ++readIndex_;
      }
      return v;
    }
    default:
      return 0xFF;
  }
}

void VgaAdapter::PortOut(uint16_t port, uint8_t value, uint64_t /*nanos*/) {
  switch (port) {
    case vga::kPelMaskPort:
      pelMask_ = value;
      break;
    case vga::kDacReadIndexPort:
      readIndex_ = value;
      readComponent_ = 0;
      return;
    case vga::kDacWriteIndexPort:
      writeIndex_ = value;
      writeComponent_ = 0;
      return;
    case vga::kDacDataPort:
      dac_[writeIndex_][writeComponent_] = value & vga::kDacBits;
      if (++writeComponent_ == 3) {
        writeComponent_ = 0;
        ++writeIndex_;
      }
      break;
    default:
      return;
  }
  ++*changes_;
}

void VgaAdapter::LoadDefaultDac() {
  for (int i = 0; i < vga::kDacEntries; ++i) dac_[size_t(i)] = DefaultDacEntry(i);
  writeIndex_ = readIndex_ = 0;
  writeComponent_ = readComponent_ = 0;
  pelMask_ = 0xFF;
}

void VgaAdapter::SetMode() {
  std::fill(memory_.begin(), memory_.end(), 0);
  LoadDefaultDac();
}

void VgaAdapter::SetDac(uint16_t first, uint16_t count, const uint8_t* rgbTriples) {
  for (uint16_t i = 0; i < count && first + i < vga::kDacEntries; ++i)
    for (int c = 0; c < 3; ++c) dac_[first + i][size_t(c)] = rgbTriples[i * 3 + c] & vga::kDacBits;
}

void VgaAdapter::RenderFrame(uint8_t* rgb) const {
  FrameColour colours[vga::kDacEntries];
  for (int i = 0; i < vga::kDacEntries; ++i) {
    const auto& e = dac_[size_t(i & pelMask_)];
    colours[i] = ColourOf(DacTo8Bits(e[0]), DacTo8Bits(e[1]), DacTo8Bits(e[2]));
  }
  IndicesToRgb(memory_.data(), colours, rgb);
}

}  // namespace machine
