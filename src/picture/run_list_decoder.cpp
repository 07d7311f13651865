#include <cstring>

#include "picture/picture_links.h"
#include "picture/run_lists.h"
#include "resources/memory_blocks.h"
#include "shell/diagnostics.h"

uint16_t* rowRuns[kPictureRows] = {};
uint16_t* runWorkBuffer = nullptr;
uint16_t* pristineRuns = nullptr;
uint16_t runListSize = 0;

namespace {
// Fills the scratch rows (rowWords words each: k, then the transitions and
// the running position) from the packed bitmap. A row whose next transition
// would pass limitK keeps its state from there on and is noted in `capped`.
void BuildTransitions(const uint8_t* bitmap, const uint8_t* end, PictureKind kind, uint16_t* scratch, int rowWords,
                      int limitK, uint16_t* k, bool* capped) {
  for (int r = 0; r < kPictureRows; ++r) {
    k[r] = 1;
    scratch[r * rowWords + 1] = 0xFFFF;
    capped[r] = false;
  }
  const PictureGeometry& g = kPictureGeometry[kind];
  StartPackedRead(bitmap, end);
  for (int s = 0; s < g.strips; ++s) {
    const int pixels = s == g.strips - 1 ? g.lastStripPixels : 8;
    for (int r = 0; r < kPictureRows; ++r) {
      const uint8_t b = NextPackedByte();
      uint16_t* row = scratch + r * rowWords;
      int kk = k[r];
      uint16_t p = row[kk];
      bool paper = (kk & 1) == 0;
      if ((paper && b == 0xFF) || (!paper && b == 0x00)) {
        p = uint16_t(p + 8);
      } else {
        for (int bit = 7; bit > 7 - pixels; --bit) {
          p = uint16_t(p + 1);
          const bool set = (b >> bit) & 1;
          if (set == paper) continue;
          if (kk + 1 >= limitK) {
            capped[r] = true;
            continue;
          }
          row[kk++] = p;
          paper = !paper;
        }
      }
      row[kk] = p;
      k[r] = uint16_t(kk);
    }
  }
  for (int r = 0; r < kPictureRows; ++r) scratch[r * rowWords] = k[r];
}

// Words of a row's run list: the transitions, and the end of a last span.
int RunWords(int k) { return (k & 1) ? k : k + 1; }

// A scratch area for decoding when no UndoArea has been set up yet.
uint16_t fallbackScratch[kPictureRows * kScratchRowWords];
}  // namespace

void DecodeRunLists() {
  undoState = 0;
  uint16_t* scratch = undoArea ? reinterpret_cast<uint16_t*>(undoArea) : fallbackScratch;
  uint16_t k[kPictureRows];
  bool capped[kPictureRows];
  BuildTransitions(PackedBitmapStart(), PackedBitmapEnd(), loadedPicture.kind, scratch, kScratchRowWords,
                   kScratchRowWords, k, capped);
  for (int r = 0; r < kPictureRows; ++r) {
    if (capped[r]) ReportDiagnostic("\nline %d = %d on/offs", r, kScratchRowWords);
  }

  uint32_t neededWords = 0;
  for (int r = 0; r < kPictureRows; ++r) neededWords += uint32_t(RunWords(k[r]));
  const uint32_t capacityWords = kPictureGeometry[loadedPicture.kind].workBufferBytes / 2;
  if (neededWords * 2 > kRunListReportBytes || neededWords > capacityWords) {
    ReportDiagnostic("\npacsize of 0x%04x too large", unsigned(neededWords * 2));
  }

  // Compact into the work buffer. When the lists do not fit, a row that
  // would leave too little room for the rows after it is stored as all line.
  uint16_t* out = runWorkBuffer;
  uint32_t used = 0;
  for (int r = 0; r < kPictureRows; ++r) {
    rowRuns[r] = out + used;
    const int words = RunWords(k[r]);
    const uint32_t rowsAfter = uint32_t(kPictureRows - 1 - r);
    if (used + uint32_t(words) + rowsAfter > capacityWords) {
      out[used++] = kRunEnd;
      continue;
    }
    const uint16_t* row = scratch + r * kScratchRowWords;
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

  ReleaseNearBlock(pristineRuns);
  pristineRuns = static_cast<uint16_t*>(AllocateNearBlock(runListSize));
  if (!pristineRuns) FatalRunListMemory(runListSize, NearHeapFreeBytes());
  std::memcpy(pristineRuns, runWorkBuffer, runListSize);
  undoState = 1;
}

void SurveyRunLists(const uint8_t* bitmap, const uint8_t* end, PictureKind kind, RunListSurvey* survey) {
  // A row has at most one transition per pixel, so these rows never cap.
  constexpr int kWideRow = 300;
  static uint16_t scratch[kPictureRows * kWideRow];
  uint16_t k[kPictureRows];
  bool capped[kPictureRows];
  BuildTransitions(bitmap, end, kind, scratch, kWideRow, kWideRow, k, capped);
  survey->runListBytes = 0;
  for (int r = 0; r < kPictureRows; ++r) {
    survey->transitions[r] = k[r];
    survey->runListBytes += uint32_t(RunWords(k[r])) * 2;
  }
}
