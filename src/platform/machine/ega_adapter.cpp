#include "platform/machine/ega_adapter.h"

#include <algorithm>
#include <cstring>

#include "platform/machine/frame_conversion.h"

namespace machine {

using namespace ega;

namespace {

uint8_t RotateRight(uint8_t v, int n) { return n == 0 ? v : uint8_t((v >> n) | (v << (8 - n))); }

// The ALU function of Data Rotate bits 3-4.
uint8_t Combine(int function, uint8_t data, uint8_t latch) {
  switch (function) {
    case kAnd:
      return data & latch;
    case kOr:
      return data | latch;
    case kXor:
      return data ^ latch;
    default:
      return data;
  }
}

}  // namespace

EgaAdapter::EgaAdapter() {
  for (auto& p : planes_) p.assign(kPlaneSize, 0);
}

void EgaAdapter::Attach(PortMap& ports) {
  for (uint16_t port : {kSequencerIndexPort, kSequencerDataPort, kGraphicsIndexPort, kGraphicsDataPort})
    ports.Claim(port, this);
}

uint8_t EgaAdapter::ReadPlanar(uint32_t offset) {
  for (int p = 0; p < 4; ++p) latch_[size_t(p)] = planes_[size_t(p)][offset];
  if (!(gc_[kGraphicsMode] & kReadMode1)) {
    // Read mode 0: the selected plane.
    return latch_[gc_[kReadMapSelect] & 3];
  }
  // Read mode 1: a bit is 1 where every plane that counts matches the
  // Colour Compare register.
  uint8_t result = 0xFF;
  for (int p = 0; p < 4; ++p) {
    if (!(gc_[kColourDontCare] & (1 << p))) continue;
    const uint8_t want = (gc_[kColourCompare] & (1 << p)) ? 0xFF : 0x00;
    result &= uint8_t(~(latch_[size_t(p)] ^ want));
  }
  return result;
}

EgaAdapter::PlanarWrite EgaAdapter::PlanFor(uint8_t value) const {
  const int writeMode = gc_[kGraphicsMode] & kWriteModeBits;
  const uint8_t rotated = RotateRight(value, gc_[kDataRotate] & kRotateCount);
  PlanarWrite w{};
  w.planes = seq_[kMapMask] & 0x0F;
  w.function = (gc_[kDataRotate] >> kFunctionShift) & 3;
  w.latchOnly = writeMode == 1;
  w.mask = writeMode == 1 ? 0xFF : writeMode == 3 ? uint8_t(gc_[kBitMask] & rotated) : gc_[kBitMask];
  for (int p = 0; p < 4; ++p) {
    const uint8_t setReset = (gc_[kSetReset] & (1 << p)) ? 0xFF : 0x00;
    switch (writeMode) {
      case 0:
        w.data[p] = (gc_[kEnableSetReset] & (1 << p)) ? setReset : rotated;
        break;
      case 2:
        w.data[p] = (value & (1 << p)) ? 0xFF : 0x00;
        break;
      case 3:  // VGA: the rotated byte narrows the Bit Mask, Set/Reset is the data
        w.data[p] = setReset;
        break;
      default:
        w.data[p] = 0;
        break;
    }
  }
  return w;
}

uint8_t EgaAdapter::PlaneResult(const PlanarWrite& w, int plane, uint8_t latch) {
  if (w.latchOnly) return latch;
  const uint8_t data = Combine(w.function, w.data[plane], latch);
  return uint8_t((data & w.mask) | (latch & ~w.mask));
}

void EgaAdapter::WritePlanar(uint32_t offset, uint8_t value) {
  const PlanarWrite w = PlanFor(value);
  for (int p = 0; p < 4; ++p)
    if (w.planes & (1 << p)) planes_[size_t(p)][offset] = PlaneResult(w, p, latch_[size_t(p)]);
}

void EgaAdapter::FillBytes(uint32_t offset, uint8_t value, uint32_t count) {
  // No write changes the latches, so every byte of the run gets the same
  // four plane bytes.
  const PlanarWrite w = PlanFor(value);
  for (int p = 0; p < 4; ++p)
    if (w.planes & (1 << p))
      std::fill_n(planes_[size_t(p)].data() + offset, count, PlaneResult(w, p, latch_[size_t(p)]));
}

void EgaAdapter::ExchangeBytes(uint32_t offset, uint8_t value, uint32_t count) {
  // Each byte's read loads the latches from that byte, which its write then
  // combines with; the latches keep the last byte read.
  const PlanarWrite w = PlanFor(value);
  for (int p = 0; p < 4; ++p) {
    uint8_t* plane = planes_[size_t(p)].data() + offset;
    latch_[size_t(p)] = plane[count - 1];  // read before its own write
    if (w.planes & (1 << p))
      for (uint32_t i = 0; i < count; ++i) plane[i] = PlaneResult(w, p, plane[i]);
  }
}

uint8_t EgaAdapter::PortIn(uint16_t port, uint64_t /*nanos*/) {
  switch (port) {
    case kSequencerIndexPort:
      return seqIndex_;
    case kSequencerDataPort:
      return seq_[seqIndex_ & 7];
    case kGraphicsIndexPort:
      return gcIndex_;
    default:
      return gc_[gcIndex_ & 15];
  }
}

void EgaAdapter::PortOut(uint16_t port, uint8_t value, uint64_t /*nanos*/) {
  // The registers change nothing visible.
  switch (port) {
    case kSequencerIndexPort:
      seqIndex_ = value;
      return;
    case kSequencerDataPort:
      seq_[seqIndex_ & 7] = value;
      return;
    case kGraphicsIndexPort:
      gcIndex_ = value;
      return;
    default:
      gc_[gcIndex_ & 15] = value;
      return;
  }
}

void EgaAdapter::ResetRegisters() {
  seq_ = {0x03, 0x00, 0x0F, 0x00, 0x06, 0, 0, 0};
  gc_ = {};
  gc_[kColourDontCare] = 0x0F;
  gc_[kBitMask] = 0xFF;
  gc_[kMiscellaneous] = 0x05;  // graphics, A000h 64 KiB
  seqIndex_ = 0;
  gcIndex_ = 0;
}

void EgaAdapter::SetMode(bool clear) {
  ResetRegisters();
  latch_ = {};
  if (clear)
    for (auto& p : planes_) std::fill(p.begin(), p.end(), 0);
}

uint8_t EgaAdapter::PixelAt(int x, int y) const {
  const uint32_t off = uint32_t(y) * 40 + uint32_t(x >> 3);
  const int bit = 7 - (x & 7);
  uint8_t c = 0;
  for (int p = 0; p < 4; ++p) c |= uint8_t(((planes_[size_t(p)][off] >> bit) & 1) << p);
  return c;
}

void EgaAdapter::PutPixel(int x, int y, uint8_t value) {
  const uint32_t off = uint32_t(y) * 40 + uint32_t(x >> 3);
  const uint8_t bit = uint8_t(0x80 >> (x & 7));
  for (int p = 0; p < 4; ++p) {
    if (value & (1 << p))
      planes_[size_t(p)][off] |= bit;
    else
      planes_[size_t(p)][off] &= uint8_t(~bit);
  }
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
  // Eight pixels from each byte of the four planes.
  IndexFrame indices;
  for (int off = 0; off < kFramePixels / 8; ++off) {
    const uint64_t colours =
        kPlaneSpread.of[planes_[0][size_t(off)]] | kPlaneSpread.of[planes_[1][size_t(off)]] << 1 |
        kPlaneSpread.of[planes_[2][size_t(off)]] << 2 | kPlaneSpread.of[planes_[3][size_t(off)]] << 3;
    std::memcpy(indices.data() + 8 * off, &colours, 8);
  }
  IndicesToRgb(indices.data(), kRgbiColours.data(), rgb);
}

}  // namespace machine
