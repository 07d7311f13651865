// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/picture_renderer.h"

#include <array>
#include <cstddef>

#include "graphics/display_mode.h"
#include "graphics/drawing_screen_geometry.h"
#include "graphics/pointer_display.h"
#include "graphics/video_layout.h"
#include "picture/packed_picture.h"
#include "platform/memory.h"

namespace {
constexpr uint8_t kEga16 = EGA16, kCga4 = CGA4, kTandy16 = TANDY16, kMcga256 = MCGA256;
// The picture fills the picture area's screen rows.
constexpr int kFirstRow = kPictureAreaTop;
constexpr int kLastRow = kPictureAreaTop + kPictureAreaRows - 1;
// The byte of each mode's row that holds the picture's left edge (in EGA16
// the edge falls in the middle of that byte).
constexpr uint32_t LeftByte(uint8_t mode) { return uint32_t(kDrawingScreenX / kPixelsPerByte[mode]); }

// Two picture bits (left, right) as one byte of two 4-bit screen pixels.
constexpr uint8_t kPairByte[4] = {0x00, 0x0F, 0xF0, 0xFF};

// Each nibble bit doubled into a byte of 2-bit pixels.
constexpr uint8_t Doubled(uint8_t nibble) {
  uint8_t out = 0;
  for (int bit = 0; bit < 4; ++bit)
    if (nibble & (1 << bit)) out = uint8_t(out | 3 << (2 * bit));
  return out;
}

// The screen bytes of every picture byte, leftmost first, for one copy each.
template <std::size_t N, typename F>
constexpr std::array<std::array<uint8_t, N>, 256> ScreenBytes(F byteAt) {
  std::array<std::array<uint8_t, N>, 256> table{};
  for (int b = 0; b < 256; ++b)
    for (std::size_t i = 0; i < N; ++i) table[std::size_t(b)][i] = byteAt(uint8_t(b), int(i));
  return table;
}
// Two screen bytes of 2-bit pixels, each picture pixel two of them (CGA4 full).
constexpr auto kDoubledNibbles =
    ScreenBytes<2>([](uint8_t b, int i) { return Doubled(uint8_t(i == 0 ? b >> 4 : b & 0x0F)); });
// One byte of two 4-bit pixels per two picture pixels (CGA4 quarter, TANDY16 full).
constexpr auto kPairBytes =
    ScreenBytes<4>([](uint8_t b, int i) { return kPairByte[(b >> (6 - 2 * i)) & 3]; });
// One byte per picture pixel (TANDY16 quarter, MCGA256 full), and two (MCGA256 quarter).
constexpr auto kPixelBytes =
    ScreenBytes<8>([](uint8_t b, int i) { return uint8_t(((b >> (7 - i)) & 1) ? 0x77 : 0x00); });
constexpr auto kDoubledPixelBytes =
    ScreenBytes<16>([](uint8_t b, int i) { return uint8_t(((b >> (7 - i / 2)) & 1) ? 0x77 : 0x00); });

// A read loads the latches, so that the following write keeps the pixels
// the Bit Mask leaves out.
void LatchedWrite(uint32_t offset) {
  const uint16_t at = uint16_t(videoBase.offset + offset);
  PeekByte(videoBase.segment, at);
  PokeByte(videoBase.segment, at, 0xFF);
}

// A write whose Bit Mask is 0xFF takes nothing from the latches, so it needs
// no read when another latched write comes after it and reloads them.
void WriteThenLatched(uint32_t offset, uint8_t mask) {
  if (mask == 0xFF) {
    PokeByte(videoBase.segment, uint16_t(videoBase.offset + offset), 0xFF);
  } else {
    LatchedWrite(offset);
  }
}

// One picture byte's screen bytes, built here and written with one copy.
void Copy(uint32_t offset, const uint8_t* bytes, uint16_t count) {
  PokeCopyBytes(videoBase.segment, uint16_t(videoBase.offset + offset), bytes, count);
}

void WriteQuarterByte(uint8_t mode, int s, int y, uint8_t b) {
  const uint32_t r = RowOffset(mode, y);
  switch (mode) {
    case kEga16:
      EgaQuarterStrip(s, y, b);
      break;
    case kCga4:
      // Each picture pixel is two screen pixels of 2 bits.
      Copy(r + 4 * s + LeftByte(kCga4), kPairBytes[b].data(), 4);
      break;
    case kTandy16:
      Copy(r + 8 * s + LeftByte(kTandy16), kPixelBytes[b].data(), 8);
      break;
    case kMcga256:
      Copy(r + 16 * s + LeftByte(kMcga256), kDoubledPixelBytes[b].data(), 16);
      break;
  }
}

void WriteFullByte(uint8_t mode, int s, int y, uint8_t b) {
  const uint32_t r = RowOffset(mode, y);
  switch (mode) {
    case kEga16:
      EgaFullStrip(s, y, b);
      break;
    case kCga4:
      Copy(r + 2 * s + LeftByte(kCga4), kDoubledNibbles[b].data(), 2);
      break;
    case kTandy16:
      Copy(r + 4 * s + LeftByte(kTandy16), kPairBytes[b].data(), 4);
      break;
    case kMcga256:
      Copy(r + 8 * s + LeftByte(kMcga256), kPixelBytes[b].data(), 8);
      break;
  }
}

void Render(PictureKind kind) {
  const uint8_t mode = CurrentDisplayMode();
  if (mode > kMcga256 || !loadedPicture.file) return;
  HidePointer();
  if (mode == kEga16) {
    SetGc(kGcSetReset, 7);
    SetGc(kGcEnableSetReset, 0x0F);
  }
  StartPackedRead(PackedBitmapStart(), PackedBitmapEnd());
  const int strips = kPictureGeometry[kind].strips;
  for (int s = 0; s < strips; ++s) {
    for (int y = kFirstRow; y <= kLastRow; ++y) {
      const uint8_t b = NextPackedByte();
      if (kind == kQuarterPicture) {
        WriteQuarterByte(mode, s, y, b);
      } else {
        WriteFullByte(mode, s, y, b);
      }
    }
  }
  if (mode == kEga16) {
    SetGc(kGcBitMask, 0xFF);
    SetGc(kGcEnableSetReset, 0);
  }
  ShowPointer();
}
}  // namespace

uint8_t BitDouble(uint8_t nibble) { return Doubled(nibble); }

void EgaQuarterStrip(int s, int y, uint8_t b) {
  const uint32_t a = RowOffset(kEga16, y) + uint32_t(2 * s) + LeftByte(kEga16);
  SetGc(kGcSetReset, 0);
  SetGc(kGcBitMask, 0x0F);
  LatchedWrite(a);
  SetGc(kGcBitMask, 0xFF);
  WriteThenLatched(a + 1, 0xFF);
  SetGc(kGcBitMask, 0xF0);
  LatchedWrite(a + 2);
  SetGc(kGcSetReset, 7);
  const uint8_t left = BitDouble(uint8_t(b >> 6)), middle = BitDouble(uint8_t((b >> 2) & 0x0F));
  SetGc(kGcBitMask, left);
  WriteThenLatched(a, left);
  SetGc(kGcBitMask, middle);
  WriteThenLatched(a + 1, middle);
  SetGc(kGcBitMask, BitDouble(uint8_t((b << 2) & 0x0F)));
  LatchedWrite(a + 2);
}

void EgaFullStrip(int s, int y, uint8_t b) {
  const uint32_t a = RowOffset(kEga16, y) + uint32_t(s) + LeftByte(kEga16);
  SetGc(kGcSetReset, 0);
  SetGc(kGcBitMask, 0x0F);
  LatchedWrite(a);
  SetGc(kGcBitMask, 0xF0);
  LatchedWrite(a + 1);
  SetGc(kGcSetReset, 7);
  SetGc(kGcBitMask, uint8_t(b >> 4));
  LatchedWrite(a);
  SetGc(kGcBitMask, uint8_t(b << 4));
  LatchedWrite(a + 1);
}

void RenderQuarterPicture() {
  if (loadedPicture.kind == kQuarterPicture) Render(kQuarterPicture);
}

void RenderFullPicture() {
  if (loadedPicture.kind == kFullPicture) Render(kFullPicture);
}
