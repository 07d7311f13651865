// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine/tandy_adapter.h"

#include <cstring>

namespace machine {

namespace {

// The two pixels of each byte as two palette indices in memory order.
struct PixelPairs {
  uint16_t of[256];
};
constexpr PixelPairs MakePixelPairs() {
  PixelPairs p{};
  // The left pixel goes in the low byte, which a little-endian host stores first: 5Ah becomes
  // 0A05h.
  for (int b = 0; b < 256; ++b) p.of[b] = uint16_t((b >> 4) | (b & 0x0F) << 8);
  return p;
}
constexpr PixelPairs kPixelPairs = MakePixelPairs();

}  // namespace

void TandyAdapter::SetMode() { std::memset(cga_.Memory(), 0, cga::kSize); }

void TandyAdapter::RenderFrame(uint8_t* rgb) const {
  IndexFrame indices;
  for (int y = 0; y < kFrameHeight; ++y) {
    const uint8_t* row = cga_.Memory() + ByteOf(0, y);
    uint8_t* out = indices.data() + y * kFrameWidth;
    for (int i = 0; i < tandy::kRowBytes; ++i) std::memcpy(out + 2 * i, &kPixelPairs.of[row[i]], 2);
  }
  IndicesToRgb(indices.data(), kRgbiColours.data(), rgb);
}

}  // namespace machine
