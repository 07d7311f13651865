// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/display_mode.h"

#include "graphics/pointer_display.h"
#include "graphics/text.h"
#include "graphics/vga_palette.h"
#include "platform/bios_video.h"
#include "platform/dos_files.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "sound/speaker.h"

namespace {
constexpr uint16_t kCgaColourSelectPort = 0x3D9;
constexpr uint16_t kRomSegment = 0xF000;
constexpr uint8_t kModelPcJr = 0xFD;
}  // namespace

void ChooseDisplayMode(int16_t displayChoice) {
  // Indexed by the adapter number from DetectDisplayAdapter, not by DisplayMode, whose order
  // differs: result 2 selects EGA16, which is 0 in the enum.
  static constexpr uint8_t kDetectedMode[4] = {CGA4, TANDY16, EGA16, MCGA256};
  switch (displayChoice) {
    case 0:
      currentDescriptor->displayMode = kDetectedMode[DetectDisplayAdapter()];
      break;
    case 1:
      currentDescriptor->displayMode = CGA4;
      break;
    case 2:
      currentDescriptor->displayMode = EGA16;
      break;
    case 3:
      currentDescriptor->displayMode = TANDY16;
      break;
    case 4:
      currentDescriptor->displayMode = MCGA256;
      break;
    // Any other choice leaves the mode in the descriptor as it was.
    default:
      break;
  }
}

uint8_t DetectDisplayAdapter() {
  uint8_t state[64] = {};
  // A BIOS that knows this call answers 0x1B, and the first four bytes it fills in are a far
  // pointer, offset first, to a table with one bit for each supported video mode.
  if (BiosFunctionalityState(state) == 0x1B) {
    const uint16_t offset = uint16_t(state[0] | state[1] << 8);
    const uint16_t segment = uint16_t(state[2] | state[3] << 8);
    // Byte 2 of that table starts at mode 0x10, so bit 3 is mode 0x13. It is tested before mode
    // 0x0D (byte 1, bit 5) because a VGA offers both and would otherwise be taken for an EGA.
    if (PeekByte(segment, uint16_t(offset + 2)) & 0x08) return 3;
    if (PeekByte(segment, uint16_t(offset + 1)) & 0x20) return 2;
  }
  // BL goes in as the subfunction number 0x10; if it comes back unchanged, no EGA BIOS answered.
  // BH must come back as 0, a colour setup, to count.
  uint8_t bl = 0x10, bh = 0xFF;
  BiosEgaInformation(&bl, &bh);
  if (bl != 0x10 && bh == 0) return 2;
  if (PeekByte(kRomSegment, 0xFFFE) == 0xFF && PeekByte(kRomSegment, 0xC000) == 0x21) return 1;
  return 0;
}

void EnterGraphicsMode() {
  SetVideoMode(kBiosModeOf[currentDescriptor->displayMode & 3]);
  BuildBitDoublingTable();
}

void SetVideoMode(uint8_t biosMode) {
  HidePointer();
  BiosSetVideoMode(biosMode);
  // AdjustCgaColourSelect looks at the descriptor, not at biosMode, so displayMode must already be
  // CGA4 here or the call only sounds the error tone.
  if (biosMode == kBiosModeCga4) AdjustCgaColourSelect(cgaColourSelect);
  if (biosMode == kBiosModeMcga256) LoadMcgaPalette();
  switch (biosMode) {
    case kBiosModeCga4:
      videoBase = FarPtr{0xB800, 0};
      break;
    case kBiosModeTandy16:
      videoBase =
          FarPtr{PeekByte(kRomSegment, 0xFFFE) == kModelPcJr ? uint16_t(0x0800) : uint16_t(0xB800), 0};
      break;
    case kBiosModeEga16:
    case kBiosModeMcga256:
      videoBase = FarPtr{0xA000, 0};
      break;
    // Other BIOS modes keep the previous videoBase.
    default:
      break;
  }
  ShowPointer();
}

DisplayMode CurrentDisplayMode() { return DisplayMode(currentDescriptor->displayMode); }

void AdjustCgaColourSelect(int16_t value) {
  if (currentDescriptor->displayMode != CGA4) {
    PlayErrorTone();
    return;
  }
  // One wrap each way is enough for steps from a value in 0..63: -1 becomes 63 and 64 becomes 0.
  // Only inputs from -64 to 127 end up in range.
  if (value < 0) value = int16_t(value + 64);
  if (value >= 64) value = int16_t(value - 64);
  cgaColourSelect = value;
  PortOut(kCgaColourSelectPort, uint8_t(value));
}

void SaveCgaColourSelect() {
  if (currentDescriptor->displayMode != CGA4) {
    PlayErrorTone();
    return;
  }
  // A cga.dat that cannot be written is answered with the error tone, so
  // that F3 never looks as if it had kept the colours; the old file stays.
  const uint8_t bytes[2] = {uint8_t(cgaColourSelect), uint8_t(uint16_t(cgaColourSelect) >> 8)};
  if (!DosReplaceFile("cga.dat", bytes, sizeof bytes)) PlayErrorTone();
}

void LoadMcgaPalette() {
  // Entries that vga.dat does not supply (the file missing or short) take
  // the palette the book tool builds, so the colours are never undefined.
  uint8_t table[768];
  BuildVgaPalette(table);
  if (DosStream* file = DosOpenStream("vga.dat", "rb")) {
    uint8_t fromFile[768];
    // Counted in whole three-byte entries: 100 bytes give 33 entries, and entries 33 to 255 keep
    // the built palette.
    const size_t entries = DosStreamRead(fromFile, 3, 256, file);
    DosCloseStream(file);
    for (size_t i = 0; i < entries * 3; ++i) table[i] = fromFile[i] & 0x3F;
  }
  BiosSetDacBlock(0, 256, table);
}

void SetScreenFont(const uint8_t* bytes, uint32_t length) {
  // Only the pointer is kept, so the bytes must outlive their use as the font.
  currentDescriptor->font = ScreenFont{bytes, bytes ? length : 0};
}
