#pragma once
// The EGA's ports and register numbers (IBM EGA technical reference; the VGA
// keeps them).
#include <cstdint>

namespace machine::ega {

inline constexpr uint16_t kSequencerIndexPort = 0x3C4;
inline constexpr uint16_t kSequencerDataPort = 0x3C5;
inline constexpr uint16_t kGraphicsIndexPort = 0x3CE;
inline constexpr uint16_t kGraphicsDataPort = 0x3CF;

// Sequencer registers, 00h-04h.
inline constexpr uint8_t kReset = 0;
inline constexpr uint8_t kClockingMode = 1;
inline constexpr uint8_t kMapMask = 2;
inline constexpr uint8_t kCharacterMapSelect = 3;
inline constexpr uint8_t kMemoryMode = 4;
inline constexpr uint8_t kSequencerRegisters = 5;

// Graphics Controller registers, 00h-08h.
inline constexpr uint8_t kSetReset = 0;
inline constexpr uint8_t kEnableSetReset = 1;
inline constexpr uint8_t kColourCompare = 2;
inline constexpr uint8_t kDataRotate = 3;
inline constexpr uint8_t kReadMapSelect = 4;
inline constexpr uint8_t kGraphicsMode = 5;
inline constexpr uint8_t kMiscellaneous = 6;
inline constexpr uint8_t kColourDontCare = 7;
inline constexpr uint8_t kBitMask = 8;
inline constexpr uint8_t kGraphicsRegisters = 9;

// The Sequencer's index register keeps three bits, the Graphics
// Controller's four (so OUT 3C4h,0Ah selects the Map Mask); an index above
// the last register selects none (writes to it are lost, reads give FFh).
inline constexpr uint8_t kSequencerIndexBits = 0x07;
inline constexpr uint8_t kGraphicsIndexBits = 0x0F;

// Data Rotate: bits 0-2 the rotate count, bits 3-4 the function.
inline constexpr uint8_t kRotateCount = 0x07;
inline constexpr int kFunctionShift = 3;
enum Function : uint8_t { kReplace = 0, kAnd = 1, kOr = 2, kXor = 3 };
// Graphics Mode: bits 0-1 the write mode, bit 3 read mode 1.
inline constexpr uint8_t kWriteModeBits = 0x03;
inline constexpr uint8_t kReadMode1 = 0x08;

// The four 64 KiB planes at A000h.
inline constexpr uint32_t kPlanarBase = 0xA0000;
inline constexpr uint32_t kPlaneSize = 0x10000;

}  // namespace machine::ega
