#pragma once
// Data and operations of the picture, graphics, drawing-screen and shell
// code that the colouring uses, declared here until their headers are in
// the tree.
#include <cstdint>

// Run lists of the loaded picture: per row, pairs (start, end) of paper
// runs ended by 0xFFFF. The rows lie one after another from rowRuns[0] on;
// pristineRuns holds runListSize bytes of untouched copy.
inline constexpr int kPictureRows = 144;
extern uint16_t* rowRuns[kPictureRows];
extern uint16_t* pristineRuns;
extern uint16_t runListSize;
// Kind of the loaded picture: 0 quarter (".4pa"), 1 full (".8pa").
extern int16_t loadedKind;

// The live colour table, its commit into the loaded file block and back.
inline constexpr int kMaxFills = 85;
extern uint8_t fillCount;
extern uint8_t fillColour[kMaxFills];
extern uint16_t fillX[kMaxFills];
extern uint8_t fillY[kMaxFills];
extern uint16_t colouringModified;
void ReadColourTable();
void WriteColourTable();

void RenderFullPicture();
void RenderQuarterPicture();

// Drawing primitives (viewport coordinates) and the picture-area copy.
void SetWriteMode(uint8_t mode);
void SetColour(uint8_t colour);
void SetPattern(const uint16_t rows[8]);
void SetSpanAlignment(int n);
void FillRect(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
void DrawSpan(int16_t x0, int16_t y, int16_t x1);
void SavePictureArea(uint8_t* store);
void RestorePictureArea(uint8_t* store);

void ReportDiagnostic(const char* format, ...);
[[noreturn]] void FatalFillStackOverflow();
[[noreturn]] void FatalUndoAreaMemory();
void* AllocateFarBlock(uint32_t bytes);
void ReleaseFarBlock(void* block);

#include "screen/dialogs.h"
