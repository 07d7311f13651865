/*
 * Hands out zeroed C heap blocks charged to a near or a far budget, with a header in front of each
 * block that lets one shared release path credit the right budget.
 */
#include "resources/memory_blocks.h"

#include <cstdlib>
#include <cstring>

uint32_t nearHeapCapacityBytes = kDefaultNearHeapBytes;
uint32_t farHeapCapacityBytes = kDefaultFarHeapBytes;

namespace {
uint32_t nearBytesInUse = 0;
uint32_t farBytesInUse = 0;

// Each block carries its size in front, so that release can return it to
// its heap's budget.
struct BlockHeader {
  uint32_t bytes;
  uint32_t far;
  uint64_t alignment;
};

void* Allocate(uint32_t bytes, bool far, uint32_t& inUse, uint32_t capacity) {
  // Testing bytes first keeps the subtraction from wrapping, and subtracting instead of adding to
  // inUse keeps a huge request from wrapping past the limit.
  if (bytes > capacity || inUse > capacity - bytes) return nullptr;
  // A request for 0 bytes still gets storage and a non-null pointer while charging nothing.
  auto* header = static_cast<BlockHeader*>(std::calloc(1, sizeof(BlockHeader) + (bytes ? bytes : 1)));
  if (!header) return nullptr;
  header->bytes = bytes;
  header->far = far;
  inUse += bytes;
  return header + 1;
}

void Release(void* block) {
  if (!block) return;
  BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
  uint32_t& inUse = header->far ? farBytesInUse : nearBytesInUse;
  inUse -= header->bytes;
  std::free(header);
}
}  // namespace

void* AllocateNearBlock(uint32_t bytes) {
  return Allocate(bytes, false, nearBytesInUse, nearHeapCapacityBytes);
}
void ReleaseNearBlock(void* block) { Release(block); }
void* AllocateFarBlock(uint32_t bytes) { return Allocate(bytes, true, farBytesInUse, farHeapCapacityBytes); }
void ReleaseFarBlock(void* block) { Release(block); }

uint16_t NearHeapFreeBytes() {
  const uint32_t free = nearBytesInUse < nearHeapCapacityBytes ? nearHeapCapacityBytes - nearBytesInUse : 0;
  return uint16_t(free > 0xFFFF ? 0xFFFF : free);
}
