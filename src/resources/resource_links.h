#pragma once
// The input poll that WaitForKey repeats, declared here until the input
// headers are in the tree.
#include <cstdint>

inline constexpr uint16_t kKeyEventBits = 0x100;
struct InputResult {
  uint16_t eventBits;
  uint16_t buttons;
  int16_t pointerX;
  int16_t pointerY;
  uint16_t keyCode;
  uint16_t keyExtended;
};
extern InputResult CurrentInput;
void PollInput();
