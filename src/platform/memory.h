// SPDX-License-Identifier: GPL-3.0-or-later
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

// String instructions: `count` bytes or words from segment:offset upwards,
// the offset wrapping within the segment, each exactly as the single
// accesses in that order.
// REP STOSB and REP STOSW.
void PokeFillBytes(uint16_t segment, uint16_t offset, uint8_t value, uint16_t count);
void PokeFillWords(uint16_t segment, uint16_t offset, uint16_t value, uint16_t count);
// Each byte read, then `value` written to it (XCHG in a loop): on EGA planar
// memory every write combines with the latches loaded from its own byte.
void PokeExchangeBytes(uint16_t segment, uint16_t offset, uint8_t value, uint16_t count);
// Each word XORed with `value` (XOR ES:[DI],AX in a loop): PeekWord, then PokeWord.
void PokeXorWords(uint16_t segment, uint16_t offset, uint16_t value, uint16_t count);
// REP MOVSB from program memory: `source[i]` written to offset + i.
void PokeCopyBytes(uint16_t segment, uint16_t offset, const uint8_t* source, uint16_t count);
// REP MOVSB into program memory: the byte at offset + i read into `dest[i]`.
void PeekCopyBytes(uint16_t segment, uint16_t offset, uint8_t* dest, uint16_t count);
