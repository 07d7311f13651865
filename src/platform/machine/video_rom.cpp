// SPDX-License-Identifier: GPL-3.0-or-later
// The video BIOS's data in ROM: model bytes and the static functionality
// table that INT 10h function 1Bh points at.
#include "platform/machine/system_memory.h"
#include "platform/machine/video_hardware.h"

namespace machine {

void InstallVideoRom(SystemMemory& memory, AdapterKind adapter) {
  // F000:FFFE: FFh for the PC and the Tandy 1000, FDh for the PCjr, FCh for
  // the AT-class machines that carry an EGA or a VGA. A Tandy 1000 has 21h
  // at F000:C000.
  uint8_t model = 0xFC;
  if (adapter == AdapterKind::kCga || adapter == AdapterKind::kTandy1000) model = 0xFF;
  if (adapter == AdapterKind::kPcJr) model = 0xFD;
  memory.Load(kModelByteAddress, &model, 1);
  uint8_t tandyId = adapter == AdapterKind::kTandy1000 ? 0x21 : 0x00;
  memory.Load(kTandyIdAddress, &tandyId, 1);

  if (adapter != AdapterKind::kVga) return;
  // Supported modes: bytes 0-2 hold one bit per mode (byte 0 bit 4 = 04h,
  // byte 1 bit 5 = 0Dh, byte 2 bit 3 = 13h). A VGA has 00h-07h, 0Dh-13h.
  uint8_t table[16] = {0xFF, 0xE0, 0x0F, 0, 0, 0, 0,
                       0x07,  // 200, 350 and 400 scan lines
                       0x08,  // character blocks
                       0x02,  // active character blocks
                       0xFF,  // miscellaneous abilities (palette, DAC, cursor emulation)
                       0x0E,  // more abilities
                       0,    0,
                       0x3F,  // save pointer functions
                       0};
  memory.Load(kFunctionalityTable.Linear(), table, sizeof table);
}

}  // namespace machine
