#include "platform/machine/ega_adapter.h"

#include <algorithm>
#include <cstring>

#include "platform/machine/frame_conversion.h"

namespace machine {

using namespace ega;

EgaAdapter::EgaAdapter() : planes_(kPlaneSize, 0) { ResetRegisters(); }

void EgaAdapter::Attach(PortMap& ports) {
  for (uint16_t port : {kSequencerIndexPort, kSequencerDataPort, kGraphicsIndexPort, kGraphicsDataPort})
    ports.Claim(port, this);
}

void EgaAdapter::FillBytes(uint32_t offset, uint8_t value, uint32_t count) {
  // No write changes the latches, so every byte of the run gets the same
  // four plane bytes.
  const uint32_t result = Result(value, latch_);
  uint32_t* words = planes_.data() + offset;
  if (mapMask_ == 0xFFFFFFFFu) {
    std::fill_n(words, count, result);
  } else {
    for (uint32_t i = 0; i < count; ++i) words[i] = (words[i] & ~mapMask_) | (result & mapMask_);
  }
  viewStale_ = 0x0F;
}

void EgaAdapter::ExchangeBytes(uint32_t offset, uint8_t value, uint32_t count) {
  // Each byte's read loads the latches from that byte, which its write then
  // combines with; the latches keep the last byte read.
  uint32_t* words = planes_.data() + offset;
  latch_ = words[count - 1];
  latchLoads_ += count;
  for (uint32_t i = 0; i < count; ++i)
    words[i] = (words[i] & ~mapMask_) | (Result(value, words[i]) & mapMask_);
  viewStale_ = 0x0F;
}

uint8_t EgaAdapter::PortIn(uint16_t port, uint64_t /*nanos*/) {
  switch (port) {
    case kSequencerIndexPort:
      return seqIndex_;
    case kSequencerDataPort:
      return SequencerRegister(seqIndex_);
    case kGraphicsIndexPort:
      return gcIndex_;
    default:
      return GraphicsRegister(gcIndex_);
  }
}

void EgaAdapter::PortOut(uint16_t port, uint8_t value, uint64_t /*nanos*/) {
  // The registers change nothing visible.
  switch (port) {
    case kSequencerIndexPort:
      seqIndex_ = value & kSequencerIndexBits;
      return;
    case kGraphicsIndexPort:
      gcIndex_ = value & kGraphicsIndexBits;
      return;
    default:
      DataOut(port, value);
      return;
  }
}

void EgaAdapter::ResetRegisters() {
  static constexpr uint8_t kSequencer[kSequencerRegisters] = {0x03, 0x00, 0x0F, 0x00, 0x06};
  // Graphics, A000h 64 KiB (Miscellaneous 05h); every plane counts in read
  // mode 1 (Colour Don't Care 0Fh).
  static constexpr uint8_t kGraphics[kGraphicsRegisters] = {0, 0, 0, 0, 0, 0, 0x05, 0x0F, 0xFF};
  for (uint8_t i = kSequencerRegisters; i-- > 0;) IndexedOut(kSequencerIndexPort, i, kSequencer[i]);
  for (uint8_t i = 0; i < kGraphicsRegisters; ++i) IndexedOut(kGraphicsIndexPort, i, kGraphics[i]);
}

void EgaAdapter::SetMode(bool clear) {
  ResetRegisters();
  latch_ = 0;
  if (clear) {
    std::fill(planes_.begin(), planes_.end(), 0);
    viewStale_ = 0x0F;
  }
}

const uint8_t* EgaAdapter::Plane(int plane) const {
  const int p = plane & 3;
  if (planeViews_.empty()) planeViews_.resize(4 * kPlaneSize);
  uint8_t* view = planeViews_.data() + size_t(p) * kPlaneSize;
  if (viewStale_ & (1 << p)) {
    for (uint32_t i = 0; i < kPlaneSize; ++i) view[i] = uint8_t(planes_[i] >> (8 * p));
    viewStale_ = uint8_t(viewStale_ & ~(1 << p));
  }
  return view;
}

uint8_t EgaAdapter::PixelAt(int x, int y) const {
  const uint32_t word = planes_[uint32_t(y) * 40 + uint32_t(x >> 3)] >> (7 - (x & 7));
  return uint8_t((word & 1) | (word >> 7 & 2) | (word >> 14 & 4) | (word >> 21 & 8));
}

void EgaAdapter::PutPixel(int x, int y, uint8_t value) {
  uint32_t& word = planes_[uint32_t(y) * 40 + uint32_t(x >> 3)];
  const int bit = 7 - (x & 7);
  const uint32_t colour = uint32_t((value & 1) | (value & 2) << 7 | (value & 4) << 14 | (value & 8) << 21);
  word = (word & ~(0x01010101u << bit)) | colour << bit;
  viewStale_ = 0x0F;
}

namespace {

// For each plane byte, eight bytes of 0 or 1, the leftmost pixel first in
// memory: one bit of eight pixels' colours.
struct PlaneSpread {
  uint64_t of[256];
};
constexpr PlaneSpread MakePlaneSpread() {
  PlaneSpread s{};
  for (int b = 0; b < 256; ++b)
    for (int i = 0; i < 8; ++i)
      if (b & (0x80 >> i)) s.of[b] |= uint64_t(1) << (8 * i);
  return s;
}
constexpr PlaneSpread kPlaneSpread = MakePlaneSpread();

}  // namespace

void EgaAdapter::RenderFrame(uint8_t* rgb) const {
  // Eight pixels from each word of the four planes.
  IndexFrame indices;
  for (int off = 0; off < kFramePixels / 8; ++off) {
    const uint32_t w = planes_[size_t(off)];
    const uint64_t colours = kPlaneSpread.of[w & 0xFF] | kPlaneSpread.of[w >> 8 & 0xFF] << 1 |
                             kPlaneSpread.of[w >> 16 & 0xFF] << 2 | kPlaneSpread.of[w >> 24] << 3;
    std::memcpy(indices.data() + 8 * off, &colours, 8);
  }
  IndicesToRgb(indices.data(), kRgbiColours.data(), rgb);
}

}  // namespace machine
