#pragma once
// Operations of the description page, the text labels and the
// demonstrations that the drawing screen calls, declared here until their
// own headers are in the tree.
#include <cstdint>

// The Description command; fromKeyboard 1 when a key started it.
void ShowDescription(int16_t fromKeyboard);
// The F7 tool while a demonstration plays or records.
void TextLabelTool();
// 1 while a demonstration plays back / is being recorded.
extern uint16_t playing;
extern uint16_t recording;
