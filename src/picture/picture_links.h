#pragma once
// What the picture code takes from the colouring, graphics, input and
// demonstration code, declared here until their own headers are in the tree.
#include <cstdint>

#include "platform/far_pointer.h"

#include "colouring/undo.h"

// The current display mode, from the current ModeDescriptor, and the
// segment of the graphics mode's video memory.
enum DisplayMode : uint8_t { EGA16 = 0, CGA4 = 1, TANDY16 = 2, MCGA256 = 3 };
DisplayMode CurrentDisplayMode();
extern FarPtr videoBase;

// Demonstrations: the loaded one (a far block) and the read position in it.
extern uint8_t* demoBuffer;
extern uint8_t* demoPosition;
void LoadDemonstration(const char* path);
