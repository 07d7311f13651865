// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding the sheet of paper in a photo, so that the table around it is
// left out.
#include "bookmaker/grey_image.h"

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The paper: at each side where most lines of the photo cross a step from
// darker surroundings onto the sheet, the photo is cut just inside it. The
// whole image when no side has such an edge (a scan).
PixelRect FindPaper(const GreyImage& image);
