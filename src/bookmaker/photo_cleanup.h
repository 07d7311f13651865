// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A photo or scan of a line drawing turned into a picture a child can
// colour: lines found against the paper around them, specks removed, thin
// lines thickened, small gaps closed, a slight tilt straightened, the paper
// cropped, tiny regions filled.
#include <string>
#include <vector>

#include "bookmaker/grey_image.h"
#include "bookmaker/screen_proportions.h"

struct CleanupReport {
  double tiltDegrees = 0;  // the tilt that was straightened
  bool cropped = false;    // the paper's surroundings were cut away
  int specksRemoved = 0;
  int gapsClosed = 0;         // areas that the closed gaps made separate
  int tinyRegionsFilled = 0;  // paper areas too small to hit, made line
  int thickenedPixels = 0;    // line added to thin lines, in working pixels
};

// The photo as picture pixels of `kind` (paper 1, line 0, widthPixels x
// 144), in its screen proportions (or stretched over the whole area).
// Returns false with a reason when no line drawing is found on it.
bool CleanPhoto(const GreyImage& photo, PictureKind kind, bool stretch, std::vector<uint8_t>* paper,
                CleanupReport* report, std::string* error);

// One-pixel bumps on the lines of a picture's pixels (a line pixel with
// paper on three or four sides, all of one region) made paper: they are
// noise, and taking them away joins no two regions. Returns how many.
int TrimBumps(std::vector<uint8_t>* paper, int width);
// Paper areas of fewer than `minPixels` pixels in a picture's pixels (1
// paper) made line; returns how many.
int FillTinyRegions(std::vector<uint8_t>* paper, int width, int minPixels);
