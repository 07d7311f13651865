#pragma once
#include <cstdint>

#include "platform/far_pointer.h"

// Direct access to the PC's one-megabyte address space: video memory at
// A000h, B000h, B800h (and 0800h on a PCjr), the BIOS data area at 0040h,
// the interrupt vector table at 0000h and the ROM at F000h. Reads of EGA
// planar memory load the latches exactly as the hardware does.
uint8_t PeekByte(uint16_t segment, uint16_t offset);
void PokeByte(uint16_t segment, uint16_t offset, uint8_t value);
// 16-bit accesses are two byte accesses, low byte first.
uint16_t PeekWord(uint16_t segment, uint16_t offset);
void PokeWord(uint16_t segment, uint16_t offset, uint16_t value);
