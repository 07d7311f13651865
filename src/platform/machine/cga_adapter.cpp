#include "platform/machine/cga_adapter.h"

#include <algorithm>
#include <cstring>

namespace machine {

namespace {

// Four pixels of mode 04h from each byte, the leftmost in the two high bits,
// as four palette indices 0-3 in memory order.
struct PixelQuads {
  uint32_t of[256];
};
constexpr PixelQuads MakePixelQuads() {
  PixelQuads q{};
  for (int b = 0; b < 256; ++b)
    for (int k = 0; k < 4; ++k) q.of[b] |= uint32_t((b >> (6 - 2 * k)) & 3) << (8 * k);
  return q;
}
constexpr PixelQuads kPixelQuads = MakePixelQuads();

}  // namespace

CgaAdapter::CgaAdapter(uint64_t* changes) : changes_(changes), memory_(cga::kSize) {}

void CgaAdapter::Attach(PortMap& ports) {
  ports.Claim(cga::kColourSelectPort, this);
  ports.Claim(cga::kStatusPort, this);
}

uint8_t CgaAdapter::PortIn(uint16_t port, uint64_t /*nanos*/) {
  if (port == cga::kColourSelectPort) return colourSelect_;
  // Display enable and vertical retrace alternate, so that a wait for
  // retrace ends.
  statusToggle_ ^= cga::kDisplayInactive | cga::kVerticalRetrace;
  return statusToggle_;
}

void CgaAdapter::PortOut(uint16_t port, uint8_t value, uint64_t /*nanos*/) {
  if (port != cga::kColourSelectPort) return;
  colourSelect_ = value;
  ++*changes_;
}

void CgaAdapter::SetMode(uint8_t biosMode) {
  if (biosMode == 0x04 || biosMode == 0x05) {
    std::fill(memory_.begin(), memory_.begin() + cga::kCgaMemorySize, 0);
    colourSelect_ = cga::kModeSetColourSelect;
    return;
  }
  // Spaces on attribute 07h, copied doubling: every text-mode set clears
  // the whole memory, and the title pages set the mode once per page.
  memory_[0] = 0x20;
  memory_[1] = 0x07;
  for (size_t filled = 2; filled < memory_.size();) {
    const size_t n = std::min(filled, memory_.size() - filled);
    std::memcpy(memory_.data() + filled, memory_.data(), n);
    filled += n;
  }
  colourSelect_ = 0x00;
}

void CgaAdapter::RenderGraphics(uint8_t* rgb) const {
  FrameColour colours[4];
  colours[0] = kRgbiColours[colourSelect_ & cga::kBackgroundBits];
  const int first = (colourSelect_ & cga::kSecondSet) ? 3 : 2;
  const int bright = (colourSelect_ & cga::kBrightSet) ? 8 : 0;
  for (int v = 1; v < 4; ++v) colours[v] = kRgbiColours[size_t(first + 2 * (v - 1) + bright)];
  IndexFrame indices;
  for (int y = 0; y < kFrameHeight; ++y) {
    const uint8_t* row = memory_.data() + ByteOf(0, y);
    uint8_t* out = indices.data() + y * kFrameWidth;
    for (int i = 0; i < cga::kRowBytes; ++i) std::memcpy(out + 4 * i, &kPixelQuads.of[row[i]], 4);
  }
  IndicesToRgb(indices.data(), colours, rgb);
}

void CgaAdapter::RenderText(int columns, const TextCursor& cursor, uint16_t codePage, uint8_t* rgb) const {
  IndexFrame indices;
  DrawTextCells(memory_.data(), columns, false, cursor, codePage, indices.data());
  IndicesToRgb(indices.data(), kRgbiColours.data(), rgb);
}

}  // namespace machine
