#pragma once
// What the setup program takes from start-up and the file loader, declared
// here until their own headers are in the tree.
#include <cstdint>

struct ProgramOptions {
  int16_t offerMcga;
  int16_t offerSideways;
  int16_t deluxe;
  int16_t descriptions;
  int16_t fatPointer;
  int16_t demoMode;
  int16_t recordMode;
};
extern ProgramOptions programOptions;

// Loads a whole file into a fresh block owned by the caller; returns only
// on success (a failure ends the program).
void LoadFile(const char* fileName, uint8_t** block, uint16_t* length);
// Releases a block from LoadFile; null is allowed.
void ReleaseNearBlock(void* block);
