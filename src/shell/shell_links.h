#pragma once
// What start-up takes from the graphics and colouring code,
// declared here until their own headers are in the tree.
#include <cstdint>

void SetVideoMode(uint8_t biosMode);
void SetScreenFont(const uint8_t* bytes, uint32_t length);
extern int16_t cgaColourSelect;
#include "colouring/undo.h"
