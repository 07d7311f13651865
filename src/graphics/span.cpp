// SPDX-License-Identifier: GPL-3.0-or-later
// The horizontal span in each display mode, and the shapes made of it.
#include "graphics/pointer_display.h"
#include "graphics/primitives.h"
#include "graphics/video_layout.h"
#include "platform/memory.h"

namespace {

// Screen bit j of a 16-bit word counts from the leftmost pixel: bits 7..0 of
// the first byte, then bits 7..0 of the second. As values read from memory
// (low byte first), screen bit j is value bit 7 - j for j < 8, 23 - j after.
constexpr uint16_t ScreenBits(int from, int to) {
  uint16_t v = 0;
  for (int j = from; j <= to; ++j) v = uint16_t(v | (1u << (j < 8 ? 7 - j : 23 - j)));
  return v;
}
struct RunMasks {
  uint16_t left[16];   // screen bits k..15
  uint16_t right[16];  // screen bits 0..k
};
constexpr RunMasks MakeRunMasks() {
  RunMasks m{};
  for (int k = 0; k < 16; ++k) {
    m.left[k] = ScreenBits(k, 15);
    m.right[k] = ScreenBits(0, k);
  }
  return m;
}
constexpr RunMasks kRunMasks = MakeRunMasks();
static_assert(kRunMasks.left[1] == 0xFF7F && kRunMasks.left[15] == 0x0100);
static_assert(kRunMasks.right[0] == 0x0080 && kRunMasks.right[8] == 0x80FF);

void FillSpanPacked(uint8_t mode, int x0, int y, int x1) {
  // Pixels per word (as a shift) and bits per pixel; x0 and x1 are on the screen.
  const int shift = mode == CGA4 ? 3 : mode == TANDY16 ? 2 : 1;
  const int perWord = 1 << shift;
  const int bits = 16 >> shift;
  const uint16_t seg = videoBase.segment;
  const uint16_t row = RowOffset(mode, y);
  const int w0 = x0 >> shift, w1 = x1 >> shift;
  const uint16_t left = kRunMasks.left[(x0 & (perWord - 1)) * bits];
  const uint16_t right = kRunMasks.right[(x1 & (perWord - 1)) * bits + bits - 1];
  const uint16_t p = derivedPatternRows[mode == MCGA256 ? 0 : (y & 7)];
  const bool exclusive = currentDescriptor->writeMode == kWriteXor;
  auto apply = [&](int w, uint16_t mask) {
    const uint16_t at = uint16_t(row + 2 * w);
    const uint16_t word = PeekWord(seg, at);
    PokeWord(seg, at, exclusive ? uint16_t(word ^ (p & mask)) : uint16_t(word ^ ((word ^ p) & mask)));
  };
  if (w0 == w1) {
    apply(w0, uint16_t(left & right));
    return;
  }
  apply(w0, left);
  // The whole words between: REP STOSW, or XOR word by word.
  const uint16_t middle = uint16_t(row + 2 * (w0 + 1));
  const uint16_t words = uint16_t(w1 - w0 - 1);
  if (exclusive)
    PokeXorWords(seg, middle, p, words);
  else
    PokeFillWords(seg, middle, p, words);
  apply(w1, right);
}

// Write mode 0, one plane at a time: the latches hold the destination, the
// bit mask lets the scratch byte's plane through where it is set.
void WriteScratchPlanes(uint16_t seg, uint16_t at) {
  for (uint8_t q = 0; q < 4; ++q) {
    SetSeq(kSeqMapMask, uint8_t(1 << q));
    SetGc(kGcReadMapSelect, q);
    const uint8_t planeByte = PeekByte(seg, kEgaScratchOffset);
    PeekByte(seg, at);
    PokeByte(seg, at, planeByte);
  }
}

void FillSpanEga(int x0, int y, int x1) {
  const uint16_t seg = videoBase.segment;
  const uint16_t p = derivedPatternRows[y & 7];
  const uint8_t lo = uint8_t(p), hi = uint8_t(p >> 8);
  uint16_t at = uint16_t(y * 40 + x0 / 8);
  const uint8_t leftMask = uint8_t(0xFF >> (x0 & 7));
  const uint8_t rightMask = uint8_t(int8_t(0x80) >> (x1 & 7));
  const int n = x1 / 8 - x0 / 8;
  uint8_t lastMask = n == 0 ? uint8_t(leftMask & rightMask) : rightMask;

  if (currentDescriptor->writeMode == kWriteXor) {
    // Only the planes of the colour's set bits change, each bit inverted.
    SetSeq(kSeqMapMask, lo & 0x0F);
    SetGc(kGcDataRotate, kGcFunctionXor);
    SetGc(kGcMode, 0x00);
    SetGc(kGcReadMapSelect, 0);
    if (n > 0) {
      SetGc(kGcBitMask, leftMask);
      PeekByte(seg, at);
      PokeByte(seg, at++, 0xFF);
      SetGc(kGcBitMask, 0xFF);
      // Each middle byte's own latches take the inversion.
      PokeExchangeBytes(seg, at, 0xFF, uint16_t(n - 1));
      at = uint16_t(at + n - 1);
    }
    SetGc(kGcBitMask, lastMask);
    PeekByte(seg, at);
    PokeByte(seg, at, 0xFF);
    SetSeq(kSeqMapMask, 0x0F);
    SetGc(kGcDataRotate, 0x00);
    SetGc(kGcBitMask, 0xFF);
    return;
  }

  // The scratch byte takes the pattern row: pixels 0 and 4 colour C, 1 and
  // 5 colour D, 2 and 6 colour A, 3 and 7 colour B.
  SetGc(kGcMode, 0x02);
  SetGc(kGcBitMask, 0x00);
  const uint8_t scratchMasks[4] = {0x88, 0x44, 0x22, 0x11};
  const uint8_t colours[4] = {uint8_t(lo >> 4), uint8_t(lo & 0x0F), uint8_t(hi >> 4), uint8_t(hi & 0x0F)};
  for (int i = 0; i < 4; ++i) {
    PortOut(kGcDataPort, scratchMasks[i]);
    PeekByte(seg, kEgaScratchOffset);
    PokeByte(seg, kEgaScratchOffset, colours[i]);
  }
  if (n > 0) {
    SetGc(kGcMode, 0x00);
    SetGc(kGcBitMask, leftMask);
    WriteScratchPlanes(seg, at++);
    // Middle bytes: write mode 1 stores the latches, loaded from the scratch.
    SetSeq(kSeqMapMask, 0x0F);
    SetGc(kGcReadMapSelect, 0);
    SetGc(kGcMode, 0x01);
    if (n > 1) {
      PeekByte(seg, kEgaScratchOffset);
      PokeFillBytes(seg, at, 0, uint16_t(n - 1));
      at = uint16_t(at + n - 1);
    }
  }
  SetGc(kGcMode, 0x00);
  SetGc(kGcBitMask, lastMask);
  WriteScratchPlanes(seg, at);
  SetSeq(kSeqMapMask, 0x0F);
  SetGc(kGcReadMapSelect, 0);
  SetGc(kGcBitMask, 0xFF);
}

}  // namespace

void FillSpan(int16_t x0, int16_t y, int16_t x1) {
  const ModeDescriptor& d = *currentDescriptor;
  int left = int16_t(x0 & d.spanKeepMask);
  int right = int16_t(x1 | d.spanRoundMask);
  // Reversed spans draw nothing; the rest is kept on the screen so that no
  // write reaches the off-screen stores or memory beyond the screen.
  if (y < 0 || y >= kScreenHeight) return;
  if (left < 0) left = 0;
  if (right >= kScreenWidth) right = kScreenWidth - 1;
  if (right < left) return;
  if (d.displayMode == EGA16) {
    FillSpanEga(left, y, right);
  } else {
    FillSpanPacked(d.displayMode, left, y, right);
  }
}

void FillRect(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  HidePointer();
  const ModeDescriptor& d = *currentDescriptor;
  x0 = int16_t(x0 + d.originX);
  x1 = int16_t(x1 + d.originX);
  y0 = int16_t(y0 + d.originY);
  y1 = int16_t(y1 + d.originY);
  for (int y = y0; y <= y1; ++y) FillSpan(x0, int16_t(y), x1);
  ShowPointer();
}

void FrameRect(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  HidePointer();
  FillRect(x0, y0, x1, y0);
  FillRect(x1, y0, x1, y1);
  FillRect(x0, y1, x1, y1);
  FillRect(x0, y0, x0, y1);
  ShowPointer();
}

void DrawSpan(int16_t x0, int16_t y, int16_t x1) {
  HidePointer();
  const ModeDescriptor& d = *currentDescriptor;
  FillSpan(int16_t(x0 + d.originX), int16_t(y + d.originY), int16_t(x1 + d.originX));
  ShowPointer();
}
