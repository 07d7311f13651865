// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "picture/packed_picture.h"

// Per picture row, the paper spans between the lines: start (inclusive) and
// end (exclusive) x positions in picture pixels, ended by 0xFFFF.
inline constexpr uint16_t kRunEnd = 0xFFFF;
// A scratch row holds its transition count and at most 99 further words.
inline constexpr int kScratchRowWords = 100;
inline constexpr uint32_t kScratchBytes = kPictureRows * kScratchRowWords * 2;
// The size over which run lists are reported as too large.
inline constexpr uint16_t kRunListReportBytes = 18432;
// The largest run lists kept whole: beyond the kind's work buffer they go
// into far memory, up to what the 16-bit runListSize can count.
inline constexpr uint16_t kMaxRunListBytes = 65534;

extern uint16_t* (&rowRuns)[kPictureRows];
// The work buffer the run lists are built in (the flood fill marks it).
extern uint16_t*& runWorkBuffer;
// The copy made after decoding, and its size in bytes.
extern uint16_t*& pristineRuns;
extern uint16_t& runListSize;

// Fills scratch rows of rowWords words (the transition count k, then the
// transition positions) from a packed bitmap. A row whose next transition
// would pass limitK keeps its state from there on and is noted in `capped`.
void BuildTransitions(const uint8_t* bitmap, const uint8_t* end, PictureKind kind, uint16_t* scratch,
                      int rowWords, int limitK, uint16_t* k, bool* capped);
// Words of a row's run list for k transitions: the transitions, and the end
// of a last span that reaches the right edge.
int RunListWords(int k);

// Builds the run lists of the loaded picture, using the UndoArea as scratch.
void DecodeRunLists();

// What the decoder meets in a picture, for authors: the transition count of
// each row without the scratch limit, and the run lists' full size.
struct RunListSurvey {
  int transitions[kPictureRows];  // k as the decoder counts it
  uint32_t runListBytes;
};
void SurveyRunLists(const uint8_t* bitmap, const uint8_t* end, PictureKind kind, RunListSurvey* survey);

// Binds the names above to the fields of the picture state.
#include "picture/picture_state.h"
