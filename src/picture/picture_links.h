#pragma once
// What the picture loader takes from the demonstration code, declared here
// until its own header is in the tree.
#include <cstdint>

// Demonstrations: the loaded one (a far block) and the read position in it.
extern uint8_t* demoBuffer;
extern uint8_t* demoPosition;
void LoadDemonstration(const char* path);
