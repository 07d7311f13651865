// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The program's two heaps. The near heap holds loaded files and run lists
// and, as on the original machine, is smaller than 64 KiB; the far heap
// holds the UndoArea and the demonstrations. Both keep their budgets so that
// running out of memory behaves as the program expects.
void* AllocateNearBlock(uint32_t bytes);  // null when the near heap is full
void ReleaseNearBlock(void* block);       // null is allowed
void* AllocateFarBlock(uint32_t bytes);   // null when the far heap is full
void ReleaseFarBlock(void* block);        // null is allowed
uint16_t NearHeapFreeBytes();
// Releases every block of both heaps, wherever the program keeps it: the
// pointers to them are left dangling, for a reset of the program state.
void ReleaseAllBlocks();

// Budgets in bytes (tests lower them to reach the out-of-memory paths).
extern uint32_t& nearHeapCapacityBytes;
extern uint32_t& farHeapCapacityBytes;
inline constexpr uint32_t kDefaultNearHeapBytes = 0xFFF0;
inline constexpr uint32_t kDefaultFarHeapBytes = 0x80000;

// Binds the names above to the fields of the resources state.
#include "resources/resources_state.h"
