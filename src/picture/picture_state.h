// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "picture/colour_table.h"
#include "picture/packed_picture.h"
#include "picture/run_lists.h"

// The picture part's state; each field starts as in a fresh process. The
// headers of the picture folder name the fields the program uses.
struct PictureState {
  LoadedPicture loadedPicture = kNoLoadedPicture;
  PackedReader packedReader = {nullptr, nullptr, 0, 0};
  uint16_t* rowRuns[kPictureRows] = {};
  uint16_t* runWorkBuffer = nullptr;
  uint16_t* pristineRuns = nullptr;
  uint16_t runListSize = 0;
  uint8_t fillCount = 0;
  uint8_t fillColour[kMaxFills] = {};
  uint16_t fillX[kMaxFills] = {};
  uint8_t fillY[kMaxFills] = {};
  uint16_t colouringModified = 0;
  uint16_t colouringFromDemonstration = 0;

  bool operator==(const PictureState&) const = default;
};
extern PictureState pictureState;

// The names the program uses for the fields, declared in the folder's
// headers; bound here, where every file that uses them sees the binding.
inline uint8_t& fillCount = pictureState.fillCount;
inline uint8_t (&fillColour)[kMaxFills] = pictureState.fillColour;
inline uint16_t (&fillX)[kMaxFills] = pictureState.fillX;
inline uint8_t (&fillY)[kMaxFills] = pictureState.fillY;
inline uint16_t& colouringModified = pictureState.colouringModified;
inline uint16_t& colouringFromDemonstration = pictureState.colouringFromDemonstration;
inline LoadedPicture& loadedPicture = pictureState.loadedPicture;
inline PackedReader& packedReader = pictureState.packedReader;
inline uint16_t* (&rowRuns)[kPictureRows] = pictureState.rowRuns;
inline uint16_t*& runWorkBuffer = pictureState.runWorkBuffer;
inline uint16_t*& pristineRuns = pictureState.pristineRuns;
inline uint16_t& runListSize = pictureState.runListSize;
