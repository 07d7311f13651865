#pragma once
// The CGA's ports, register bits and memory (IBM Color/Graphics Monitor
// Adapter technical reference).
#include <cstdint>

namespace machine::cga {

inline constexpr uint16_t kModeControlPort = 0x3D8;
inline constexpr uint16_t kColourSelectPort = 0x3D9;
inline constexpr uint16_t kStatusPort = 0x3DA;

// Colour select in 320 x 200 graphics: bits 0-3 the colour of pixel value 0,
// bit 4 the bright set, bit 5 the set (0: colours 2, 4, 6; 1: 3, 5, 7).
inline constexpr uint8_t kBackgroundBits = 0x0F;
inline constexpr uint8_t kBrightSet = 0x10;
inline constexpr uint8_t kSecondSet = 0x20;
// What the BIOS writes there when it sets mode 04h or 05h.
inline constexpr uint8_t kModeSetColourSelect = 0x30;

// Status: bit 0 display enable off, bit 3 vertical retrace.
inline constexpr uint8_t kDisplayInactive = 0x01;
inline constexpr uint8_t kVerticalRetrace = 0x08;

// The memory window at B800h, 32 KiB. A CGA has 16 KiB, which the window
// shows twice (B800:4000 is B800:0000); the Tandy and PCjr mode needs all
// 32 KiB, which every adapter here keeps.
inline constexpr uint32_t kBase = 0xB8000;
inline constexpr uint32_t kSize = 0x8000;
inline constexpr uint32_t kCgaMemorySize = 0x4000;
// Mode 04h: two banks of 8 KiB, even rows then odd rows, 80 bytes a row.
inline constexpr uint32_t kBankSize = 0x2000;
inline constexpr int kRowBytes = 80;

}  // namespace machine::cga
