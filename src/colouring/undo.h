#pragma once
#include <cstdint>

// The block that holds the copy of the picture area for Oops!, and the
// picture decoder's scratch while it decodes.
extern uint8_t* UndoArea;
inline constexpr uint32_t kMinUndoAreaBytes = 28800;

// 0 nothing to undo; 1 the UndoArea holds decoder scratch; 2 it holds a
// copy of the picture area.
enum UndoState : uint16_t { kNothingToUndo = 0, kUndoHoldsScratch = 1, kUndoHoldsPicture = 2 };
extern uint16_t undoState;

// Frees the old block and allocates one for the display mode; ends the
// program when far memory runs out.
void AllocateUndoArea(uint8_t displayMode);
void ReleaseUndoArea();
void SaveUndo();
void RestoreUndo();
// Puts the saved picture area back and keeps it for a later Oops!.
void RestorePictureAreaFromUndo();
// The Erase command: asks, then draws the bare picture and empties the table.
void EraseColours();
// The Oops! command: the picture area and the colour table as they were.
void UndoLastChange();
