#pragma once
// Operations of the graphics, demonstration and main-loop code that the
// catalogue calls, declared here until their own headers are in the tree.
#include <cstdint>

void SetWriteMode(uint8_t mode);
void SetColour(uint8_t colour);
void FillRect(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
void MoveTo(int16_t x, int16_t y);
void DrawText(const char* text);
uint16_t TextWidth(const char* text);
void StopAndSaveRecording();
void ArmPictureDelay(int16_t ticks);
