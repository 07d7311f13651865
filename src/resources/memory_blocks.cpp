// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/memory_blocks.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Each block carries its size in front, so that release can return it to
// its heap's budget, and its place in the list of blocks held, so that
// ReleaseAllBlocks finds every one. Aligned as calloc's blocks are. The
// links are kept inverted: a leak checker does not take the list for a
// reference, and a block whose pointer the program lost still shows.
struct alignas(16) BlockHeader {
  uintptr_t previous;
  uintptr_t next;
  uint32_t bytes;
  uint32_t far;
};
uintptr_t Hide(BlockHeader* header) { return ~reinterpret_cast<uintptr_t>(header); }
BlockHeader* Unhide(uintptr_t link) { return reinterpret_cast<BlockHeader*>(~link); }

// The heaps' bookkeeping follows the blocks held: it is not part of the
// program state, and releasing every block brings it back to the start.
uint32_t nearBytesInUse = 0;
uint32_t farBytesInUse = 0;
uintptr_t heldBlocks = Hide(nullptr);

void* Allocate(uint32_t bytes, bool far, uint32_t& inUse, uint32_t capacity) {
  if (bytes > capacity || inUse > capacity - bytes) return nullptr;
  auto* header = static_cast<BlockHeader*>(std::calloc(1, sizeof(BlockHeader) + (bytes ? bytes : 1)));
  if (!header) return nullptr;
  header->bytes = bytes;
  header->far = far;
  header->previous = Hide(nullptr);
  header->next = heldBlocks;
  if (BlockHeader* first = Unhide(heldBlocks)) first->previous = Hide(header);
  heldBlocks = Hide(header);
  inUse += bytes;
  return header + 1;
}

void Release(void* block) {
  if (!block) return;
  BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
  uint32_t& inUse = header->far ? farBytesInUse : nearBytesInUse;
  inUse -= header->bytes;
  if (BlockHeader* previous = Unhide(header->previous))
    previous->next = header->next;
  else
    heldBlocks = header->next;
  if (BlockHeader* next = Unhide(header->next)) next->previous = header->previous;
  std::free(header);
}
}  // namespace

void* AllocateNearBlock(uint32_t bytes) {
  return Allocate(bytes, false, nearBytesInUse, nearHeapCapacityBytes);
}
void ReleaseNearBlock(void* block) { Release(block); }
void* AllocateFarBlock(uint32_t bytes) { return Allocate(bytes, true, farBytesInUse, farHeapCapacityBytes); }
void ReleaseFarBlock(void* block) { Release(block); }

void ReleaseAllBlocks() {
  while (BlockHeader* first = Unhide(heldBlocks)) Release(first + 1);
}

uint16_t NearHeapFreeBytes() {
  const uint32_t free = nearBytesInUse < nearHeapCapacityBytes ? nearHeapCapacityBytes - nearBytesInUse : 0;
  return uint16_t(free > 0xFFFF ? 0xFFFF : free);
}
