// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/run_lists.h"

// Fills the scratch rows (rowWords words each: k, then the transitions and
// the running position) from the packed bitmap. A row whose next transition
// would pass limitK keeps its state from there on and is noted in `capped`.
void BuildTransitions(const uint8_t* bitmap, const uint8_t* end, PictureKind kind, uint16_t* scratch,
                      int rowWords, int limitK, uint16_t* k, bool* capped) {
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

int RunListWords(int k) { return (k & 1) ? k : k + 1; }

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
    survey->runListBytes += uint32_t(RunListWords(k[r])) * 2;
  }
}
