// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The colouring of a picture: the fills the user made, oldest first, each a
// colour byte poured at a seed point in picture coordinates.
inline constexpr int kMaxFills = 85;

struct ColourTable {
  uint8_t fillCount;
  uint8_t fillColour[kMaxFills];
  uint16_t fillX[kMaxFills];
  uint8_t fillY[kMaxFills];
};

// The live table; the copy in the loaded file block is the committed one.
extern uint8_t& fillCount;
extern uint8_t (&fillColour)[kMaxFills];
extern uint16_t (&fillX)[kMaxFills];
extern uint8_t (&fillY)[kMaxFills];
// Set when a fill is recorded or the colours are erased; cleared at load.
extern uint16_t& colouringModified;
// Set while the colouring on the screen is a demonstration's (from the start
// of a playback until the picture is loaded again): it is never written to
// the picture's file, which keeps the child's own colouring.
extern uint16_t& colouringFromDemonstration;

// Live table := the table in the loaded file block. A stored count above 85
// is taken as 85; a file whose table area lies outside it gives no fills.
void ReadColourTable();
// The table in the loaded file block := the live table; the bytes after
// the last entry are left as they are.
void WriteColourTable();
// Commits the live table and, when the colouring changed, writes the table
// area back into the loaded picture's file or archive member.
void SaveColouring();
// Writes the live table into the loaded picture's file, when the colouring
// changed, and leaves the table in the loaded file block as it is, so that
// Oops! still takes back exactly the last change (a host's keep request).
void KeepColouring();
// Writes `size` bytes at the colour table of the picture file `path` (or of
// the loaded picture's archive member), only when the whole area lies inside
// that file or member.
void WriteTableArea(const char* path, const uint8_t* area, uint16_t size);

// The bytes of a table of either kind (for tools and tests).
void EncodeColourTable(const ColourTable& table, bool full, uint8_t* area);
void DecodeColourTable(const uint8_t* area, bool full, ColourTable* table);

// Binds the names above to the fields of the picture state.
#include "picture/picture_state.h"
