// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>

#include "picture/run_lists.h"
#include "resources/diagnostics.h"
#include "resources/memory_blocks.h"

namespace {
// The transitions of every row while they are counted, before the lists
// are compacted into the work buffer.
uint16_t decodeScratch[kPictureRows * kScratchRowWords];
// Rows with more transitions than a scratch row holds are decoded again in
// full here (one transition per pixel at most), so that they keep all their
// runs as long as the run lists fit the work buffer.
constexpr int kWideRowWords = 300;
uint16_t wideScratch[kPictureRows * kWideRowWords];
}  // namespace

void DecodeRunLists() {
  uint16_t* scratch = decodeScratch;
  uint16_t k[kPictureRows];
  bool capped[kPictureRows];
  BuildTransitions(PackedBitmapStart(), PackedBitmapEnd(), loadedPicture.kind, scratch, kScratchRowWords,
                   kScratchRowWords, k, capped);
  bool anyCapped = false;
  for (int r = 0; r < kPictureRows; ++r) {
    if (capped[r]) ReportDiagnostic("\nline %d = %d on/offs", r, kScratchRowWords);
    anyCapped = anyCapped || capped[r];
  }
  const uint16_t* rowWords[kPictureRows];
  for (int r = 0; r < kPictureRows; ++r) rowWords[r] = scratch + r * kScratchRowWords;
  if (anyCapped) {
    uint16_t wideK[kPictureRows];
    bool wideCapped[kPictureRows];
    BuildTransitions(PackedBitmapStart(), PackedBitmapEnd(), loadedPicture.kind, wideScratch, kWideRowWords,
                     kWideRowWords, wideK, wideCapped);
    for (int r = 0; r < kPictureRows; ++r) {
      if (!capped[r]) continue;
      k[r] = wideK[r];
      rowWords[r] = wideScratch + r * kWideRowWords;
    }
  }

  uint32_t neededWords = 0;
  for (int r = 0; r < kPictureRows; ++r) neededWords += uint32_t(RunListWords(k[r]));
  uint32_t capacityWords = kPictureGeometry[loadedPicture.kind].workBufferBytes / 2;
  if (neededWords * 2 > kRunListReportBytes || neededWords > capacityWords) {
    ReportDiagnostic("\npacsize of 0x%04x too large", unsigned(neededWords * 2));
  }
  // Lists larger than the work buffer move, with their pristine copy, into
  // two far blocks of their exact size when there is room for both.
  bool copyAllocated = false;
  if (neededWords > capacityWords && neededWords * 2 <= kMaxRunListBytes) {
    auto* work = static_cast<uint16_t*>(AllocateFarBlock(neededWords * 2));
    auto* copy = work ? static_cast<uint16_t*>(AllocateFarBlock(neededWords * 2)) : nullptr;
    if (copy) {
      ReleaseNearBlock(runWorkBuffer);
      ReleaseNearBlock(pristineRuns);
      runWorkBuffer = work;
      pristineRuns = copy;
      capacityWords = neededWords;
      copyAllocated = true;
    } else {
      ReleaseFarBlock(work);
    }
  }

  // Compact into the work buffer. When the lists do not fit, a row that
  // would leave too little room for the rows after it is stored as all line.
  uint16_t* out = runWorkBuffer;
  uint32_t used = 0;
  for (int r = 0; r < kPictureRows; ++r) {
    rowRuns[r] = out + used;
    const int words = RunListWords(k[r]);
    const uint32_t rowsAfter = uint32_t(kPictureRows - 1 - r);
    if (used + uint32_t(words) + rowsAfter > capacityWords) {
      out[used++] = kRunEnd;
      continue;
    }
    const uint16_t* row = rowWords[r];
    std::memcpy(out + used, row + 1, size_t(k[r]) * 2);
    used += k[r];
    if (k[r] & 1) {
      out[used - 1] = kRunEnd;
    } else {
      out[used - 1] = uint16_t(out[used - 1] + 1);
      out[used++] = kRunEnd;
    }
  }
  runListSize = uint16_t(used * 2);

  if (!copyAllocated) {
    ReleaseNearBlock(pristineRuns);
    pristineRuns = static_cast<uint16_t*>(AllocateNearBlock(runListSize));
    if (!pristineRuns) FatalRunListMemory(runListSize, NearHeapFreeBytes());
  }
  std::memcpy(pristineRuns, runWorkBuffer, runListSize);
}
