#include "platform/machine/video_hardware.h"

#include <algorithm>
#include <cstring>

namespace machine {

namespace {

// Sequencer and Graphics Controller register numbers.
constexpr int kMapMask = 2;
constexpr int kSetReset = 0;
constexpr int kEnableSetReset = 1;
constexpr int kColourCompare = 2;
constexpr int kDataRotate = 3;
constexpr int kReadMapSelect = 4;
constexpr int kGcMode = 5;
constexpr int kColourDontCare = 7;
constexpr int kBitMask = 8;

uint8_t RotateRight(uint8_t v, int n) { return n == 0 ? v : uint8_t((v >> n) | (v << (8 - n))); }

// The ALU function of Data Rotate bits 3-4.
uint8_t Combine(int function, uint8_t data, uint8_t latch) {
  switch (function) {
    case 1:
      return data & latch;
    case 2:
      return data | latch;
    case 3:
      return data ^ latch;
    default:
      return data;
  }
}

// Every text-mode set clears the whole area this way, so it copies what it
// has filled so far, doubling, instead of storing byte by byte.
void FillWords(std::vector<uint8_t>& memory, uint8_t low, uint8_t high) {
  const size_t total = memory.size() & ~size_t(1);
  if (total == 0) return;
  memory[0] = low;
  memory[1] = high;
  for (size_t filled = 2; filled < total;) {
    const size_t n = std::min(filled, total - filled);
    std::memcpy(memory.data() + filled, memory.data(), n);
    filled += n;
  }
}

}  // namespace

VideoHardware::VideoHardware(AdapterKind adapter)
    : adapter_(adapter), linear_(kPlaneSize), cga_(kCgaSize), mono_(kMonoSize) {
  for (auto& p : planes_) p.assign(kPlaneSize, 0);
  FillWords(mono_, 0x20, 0x07);
  SetMode(adapter == AdapterKind::kEgaMono ? 0x07 : 0x03);
}

bool VideoHardware::IsSupportedMode(uint8_t biosMode) {
  return biosMode <= 5 || biosMode == 7 || biosMode == 0x09 || biosMode == 0x0D || biosMode == 0x13;
}

uint8_t VideoHardware::ReadPlanar(uint32_t offset) {
  for (int p = 0; p < 4; ++p) latch_[p] = planes_[p][offset];
  if (!(gc_[kGcMode] & 0x08)) {
    // Read mode 0: the selected plane, taken from the planes rather than
    // from the latches just stored.
    return planes_[gc_[kReadMapSelect] & 3][offset];
  }
  // Read mode 1: a bit is 1 where every plane that counts matches the
  // Colour Compare register.
  uint8_t result = 0xFF;
  for (int p = 0; p < 4; ++p) {
    if (!(gc_[kColourDontCare] & (1 << p))) continue;
    uint8_t want = (gc_[kColourCompare] & (1 << p)) ? 0xFF : 0x00;
    result &= uint8_t(~(latch_[p] ^ want));
  }
  return result;
}

VideoHardware::PlanarWrite VideoHardware::PlanFor(uint8_t value) const {
  const int writeMode = gc_[kGcMode] & 3;
  const uint8_t rotated = RotateRight(value, gc_[kDataRotate] & 7);
  PlanarWrite w{};
  w.planes = seq_[kMapMask] & 0x0F;
  w.function = (gc_[kDataRotate] >> 3) & 3;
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

uint8_t VideoHardware::PlaneResult(const PlanarWrite& w, int plane, uint8_t latch) {
  if (w.latchOnly) return latch;
  const uint8_t data = Combine(w.function, w.data[plane], latch);
  return uint8_t((data & w.mask) | (latch & ~w.mask));
}

void VideoHardware::WritePlanar(uint32_t offset, uint8_t value) {
  const uint8_t planes = seq_[kMapMask];
  const int writeMode = gc_[kGcMode] & 3;
  // The common cases straight: write mode 1, and write modes 0 and 2 with
  // no rotate or ALU function.
  if (writeMode == 1) {
    for (int p = 0; p < 4; ++p)
      if (planes & (1 << p)) planes_[p][offset] = latch_[p];
    return;
  }
  if (writeMode != 3 && gc_[kDataRotate] == 0) {
    const uint8_t mask = gc_[kBitMask];
    const uint8_t fromSetReset = writeMode == 2 ? 0x0F : gc_[kEnableSetReset];
    const uint8_t colour = writeMode == 2 ? value : gc_[kSetReset];
    for (int p = 0; p < 4; ++p) {
      if (!(planes & (1 << p))) continue;
      const uint8_t data = (fromSetReset & (1 << p)) ? ((colour & (1 << p)) ? 0xFF : 0x00) : value;
      planes_[p][offset] = uint8_t((data & mask) | (latch_[p] & ~mask));
    }
    return;
  }
  const PlanarWrite w = PlanFor(value);
  for (int p = 0; p < 4; ++p)
    if (w.planes & (1 << p)) planes_[p][offset] = PlaneResult(w, p, latch_[p]);
}

void VideoHardware::FillBytes(uint32_t linear, uint8_t value, uint32_t count) {
  if (count == 0) return;
  if (uint8_t* packed = PackedMemoryAt(linear, count)) {
    std::fill(packed, packed + count, value);
    changeCount_ += count;
    return;
  }
  if (uint32_t offset = 0; PlanarRangeAt(linear, count, &offset)) {
    // No write changes the latches, so every byte of the run gets the same
    // four plane bytes.
    const PlanarWrite w = PlanFor(value);
    for (int p = 0; p < 4; ++p)
      if (w.planes & (1 << p)) std::fill_n(planes_[p].data() + offset, count, PlaneResult(w, p, latch_[p]));
    changeCount_ += count;
    return;
  }
  for (uint32_t i = 0; i < count; ++i) WriteByte(linear + i, value);
}

void VideoHardware::ExchangeBytes(uint32_t linear, uint8_t value, uint32_t count) {
  if (count == 0) return;
  if (uint8_t* packed = PackedMemoryAt(linear, count)) {
    std::fill(packed, packed + count, value);
    changeCount_ += count;
    return;
  }
  if (uint32_t offset = 0; PlanarRangeAt(linear, count, &offset)) {
    // Each byte's read loads the latches from that byte, which its write
    // then combines with; the latches keep the last byte read.
    const PlanarWrite w = PlanFor(value);
    for (int p = 0; p < 4; ++p) {
      uint8_t* plane = planes_[p].data() + offset;
      latch_[p] = plane[count - 1];  // read before its own write
      if (w.planes & (1 << p))
        for (uint32_t i = 0; i < count; ++i) plane[i] = PlaneResult(w, p, plane[i]);
    }
    changeCount_ += count;
    return;
  }
  for (uint32_t i = 0; i < count; ++i) {
    ReadByte(linear + i);
    WriteByte(linear + i, value);
  }
}

uint8_t VideoHardware::PortIn(uint16_t port) {
  switch (port) {
    case 0x3C4:
      return seqIndex_;
    case 0x3C5:
      return seq_[seqIndex_ & 7];
    case 0x3CE:
      return gcIndex_;
    case 0x3CF:
      return gc_[gcIndex_ & 15];
    case 0x3C6:
      return dacMask_;
    case 0x3C8:
      return dacWriteIndex_;
    case 0x3C9: {
      uint8_t v = dac_[dacReadIndex_][dacReadComponent_];
      if (++dacReadComponent_ == 3) {
        dacReadComponent_ = 0;
        ++dacReadIndex_;
      }
      return v;
    }
    case 0x3D9:
      return colourSelect_;
    case 0x3DA:
      // Status: display enable and vertical retrace alternate, so that a
      // wait for retrace ends.
      statusToggle_ ^= 0x09;
      return statusToggle_;
    default:
      return 0xFF;
  }
}

void VideoHardware::PaletteOut(uint16_t port, uint8_t value) {
  switch (port) {
    case 0x3C6:
      dacMask_ = value;
      break;
    case 0x3C7:
      dacReadIndex_ = value;
      dacReadComponent_ = 0;
      return;
    case 0x3C8:
      dacWriteIndex_ = value;
      dacComponent_ = 0;
      return;
    case 0x3C9:
      dac_[dacWriteIndex_][dacComponent_] = value & 0x3F;
      if (++dacComponent_ == 3) {
        dacComponent_ = 0;
        ++dacWriteIndex_;
      }
      break;
    case 0x3D9:
      colourSelect_ = value;
      break;
    default:
      return;
  }
  ++changeCount_;
}

void VideoHardware::ResetPlanarRegisters() {
  seq_ = {0x03, 0x00, 0x0F, 0x00, 0x06, 0, 0, 0};
  gc_ = {};
  gc_[kColourDontCare] = 0x0F;
  gc_[kBitMask] = 0xFF;
  gc_[6] = 0x05;  // Miscellaneous: graphics, A000h 64 KiB
  seqIndex_ = 0;
  gcIndex_ = 0;
}

void VideoHardware::LoadDefaultDac() {
  // The sixteen RGBI colours, then a grey ramp; the rest black.
  static constexpr uint8_t kLevels[4] = {0, 0x15, 0x2A, 0x3F};
  for (int i = 0; i < 256; ++i) dac_[i] = {0, 0, 0};
  for (int i = 0; i < 16; ++i) {
    int hi = (i & 8) ? 1 : 0;
    uint8_t r = kLevels[((i >> 2) & 1) * 2 + hi], g = kLevels[((i >> 1) & 1) * 2 + hi],
            b = kLevels[(i & 1) * 2 + hi];
    if (i == 6) g = 0x15;  // brown
    dac_[i] = {r, g, b};
  }
  for (int i = 0; i < 16; ++i) {
    uint8_t v = uint8_t(i * 63 / 15);
    dac_[16 + i] = {v, v, v};
  }
  dacWriteIndex_ = dacReadIndex_ = 0;
  dacComponent_ = dacReadComponent_ = 0;
  dacMask_ = 0xFF;
}

void VideoHardware::SetMode(uint8_t biosMode) {
  biosMode &= 0x7F;
  if (!IsSupportedMode(biosMode)) return;
  mode_ = biosMode;
  ResetPlanarRegisters();
  latch_ = {};
  cursorRow = cursorColumn = 0;
  if (biosMode == 7) {
    cursorStart = 0x0B;
    cursorEnd = 0x0C;
  } else {
    cursorStart = 6;
    cursorEnd = 7;
  }
  switch (biosMode) {
    case 0x07:
      FillWords(mono_, 0x20, 0x07);
      break;
    case 0x04:
    case 0x05:
      std::fill(cga_.begin(), cga_.begin() + 0x4000, 0);
      colourSelect_ = 0x30;
      break;
    case 0x09:
      std::fill(cga_.begin(), cga_.end(), 0);
      break;
    case 0x0D:
      for (auto& p : planes_) std::fill(p.begin(), p.end(), 0);
      break;
    case 0x13:
      std::fill(linear_.begin(), linear_.end(), 0);
      LoadDefaultDac();
      break;
    default:  // colour text
      FillWords(cga_, 0x20, 0x07);
      colourSelect_ = 0x00;
      break;
  }
  ++changeCount_;
}

void VideoHardware::SetDac(uint16_t first, uint16_t count, const uint8_t* rgbTriples) {
  for (uint16_t i = 0; i < count && first + i < 256; ++i)
    for (int c = 0; c < 3; ++c) dac_[first + i][c] = rgbTriples[i * 3 + c] & 0x3F;
  ++changeCount_;
}

const uint8_t* VideoHardware::MonoText() const { return mono_.data(); }

uint8_t* VideoHardware::TextMemory() { return mode_ == 7 ? mono_.data() : cga_.data(); }
const uint8_t* VideoHardware::TextMemory() const { return mode_ == 7 ? mono_.data() : cga_.data(); }
uint32_t VideoHardware::TextMemorySize() const { return mode_ == 7 ? 4000 : uint32_t(TextColumns()) * 50; }

uint8_t VideoHardware::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= kFrameWidth || y >= kFrameHeight) return 0;
  switch (mode_) {
    case 0x04:
    case 0x05: {
      uint8_t b = cga_[(y & 1) * 0x2000 + (y >> 1) * 80 + (x >> 2)];
      return (b >> (6 - 2 * (x & 3))) & 3;
    }
    case 0x09: {
      uint8_t b = cga_[(y & 3) * 0x2000 + (y >> 2) * 160 + (x >> 1)];
      return (x & 1) ? (b & 0x0F) : (b >> 4);
    }
    case 0x0D: {
      uint32_t off = uint32_t(y) * 40 + (x >> 3);
      int bit = 7 - (x & 7);
      uint8_t c = 0;
      for (int p = 0; p < 4; ++p) c |= ((planes_[p][off] >> bit) & 1) << p;
      return c;
    }
    case 0x13:
      return linear_[y * 320 + x];
    default:
      return 0;
  }
}

void VideoHardware::PutPixel(int x, int y, uint8_t value) {
  if (x < 0 || y < 0 || x >= kFrameWidth || y >= kFrameHeight) return;
  switch (mode_) {
    case 0x04:
    case 0x05: {
      uint8_t& b = cga_[(y & 1) * 0x2000 + (y >> 1) * 80 + (x >> 2)];
      int shift = 6 - 2 * (x & 3);
      b = uint8_t((b & ~(3 << shift)) | ((value & 3) << shift));
      break;
    }
    case 0x09: {
      uint8_t& b = cga_[(y & 3) * 0x2000 + (y >> 2) * 160 + (x >> 1)];
      b = (x & 1) ? uint8_t((b & 0xF0) | (value & 0x0F)) : uint8_t((b & 0x0F) | (value << 4));
      break;
    }
    case 0x0D: {
      uint32_t off = uint32_t(y) * 40 + (x >> 3);
      uint8_t bit = uint8_t(0x80 >> (x & 7));
      for (int p = 0; p < 4; ++p) {
        if (value & (1 << p))
          planes_[p][off] |= bit;
        else
          planes_[p][off] &= uint8_t(~bit);
      }
      break;
    }
    case 0x13:
      linear_[y * 320 + x] = value;
      break;
    default:
      return;
  }
  ++changeCount_;
}

}  // namespace machine
