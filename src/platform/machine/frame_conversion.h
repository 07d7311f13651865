#pragma once
// What the adapters share in turning video memory into the RGB picture the
// hosts show: the frame size, the sixteen RGBI colours, and the last step
// from one palette index per pixel to three bytes per pixel.
#include <array>
#include <cstdint>

namespace machine {

inline constexpr int kFrameWidth = 320;
inline constexpr int kFrameHeight = 200;
inline constexpr int kFramePixels = kFrameWidth * kFrameHeight;

// A colour as the frame stores it, red in the low byte: 0x00BBGGRR.
using FrameColour = uint32_t;
constexpr FrameColour ColourOf(uint8_t r, uint8_t g, uint8_t b) {
  return FrameColour(r) | FrameColour(g) << 8 | FrameColour(b) << 16;
}

// The sixteen RGBI colours of the CGA, Tandy and EGA; colour 6 is brown, not
// dark yellow.
inline constexpr std::array<FrameColour, 16> kRgbiColours = {
    ColourOf(0x00, 0x00, 0x00), ColourOf(0x00, 0x00, 0xAA), ColourOf(0x00, 0xAA, 0x00),
    ColourOf(0x00, 0xAA, 0xAA), ColourOf(0xAA, 0x00, 0x00), ColourOf(0xAA, 0x00, 0xAA),
    ColourOf(0xAA, 0x55, 0x00), ColourOf(0xAA, 0xAA, 0xAA), ColourOf(0x55, 0x55, 0x55),
    ColourOf(0x55, 0x55, 0xFF), ColourOf(0x55, 0xFF, 0x55), ColourOf(0x55, 0xFF, 0xFF),
    ColourOf(0xFF, 0x55, 0x55), ColourOf(0xFF, 0x55, 0xFF), ColourOf(0xFF, 0xFF, 0x55),
    ColourOf(0xFF, 0xFF, 0xFF),
};

// One palette index per pixel, row after row.
using IndexFrame = std::array<uint8_t, kFramePixels>;

// Writes `indices` through `palette` as 3 bytes a pixel (R, G, B) into `rgb`
// (kFramePixels x 3 bytes).
void IndicesToRgb(const uint8_t* indices, const FrameColour* palette, uint8_t* rgb);

// The text screen's cursor as the BIOS keeps it.
struct TextCursor {
  uint8_t row, column, start, end;
};

// Draws a text screen of 25 rows of `columns` (40 or 80) cells of 8 x 8 dots
// into `indices` as RGBI colour numbers. An 80-column screen shows two dots
// in one pixel. `mono` reads the attributes as the monochrome display does;
// the characters are drawn from the BIOS font of `codePage` (text_font.h).
void DrawTextCells(const uint8_t* cells, int columns, bool mono, const TextCursor& cursor, uint16_t codePage,
                   uint8_t* indices);

}  // namespace machine
