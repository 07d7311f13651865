#include "platform/machine/vga_adapter.h"

#include <algorithm>

#include "platform/machine/frame_conversion.h"

namespace machine {

namespace {

// 6-bit DAC values to 8 bits, rounded (a shift by two comes out too dark).
uint8_t DacTo8Bits(uint8_t v) { return uint8_t(((v & vga::kDacBits) * 255 + 31) / 63); }

}  // namespace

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
  // The sixteen RGBI colours, then a grey ramp; the rest black.
  for (auto& e : dac_) e = {0, 0, 0};
  for (int i = 0; i < 16; ++i) {
    const FrameColour c = kRgbiColours[size_t(i)];
    dac_[size_t(i)] = {uint8_t((c & 0xFF) >> 2), uint8_t((c >> 8 & 0xFF) >> 2),
                       uint8_t((c >> 16 & 0xFF) >> 2)};
  }
  for (int i = 0; i < 16; ++i) {
    const uint8_t v = uint8_t(i * 63 / 15);
    dac_[size_t(16 + i)] = {v, v, v};
  }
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
