// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lines found against the paper around them, so that uneven light, shadows
// and grey or yellowed paper do not decide what is line.
#include "bookmaker/grey_image.h"

struct ThresholdStats {
  // The level, as a fraction of the paper's brightness, below which a pixel
  // is line: halfway between the ink and the paper.
  double level = 0;
  // Pixels darker than the paper by more than noise, and those of them
  // that became line, as fractions of all pixels.
  double darkFraction = 0;
  double lineFraction = 0;
};

// The paper's brightness behind each pixel: the brightest within
// lineRadius of it, closely following light and shadow; or, where that is
// far darker than a coarse estimate from the brightest parts of the
// surroundings (inside a large black area), the coarse one.
GreyImage EstimatePaper(const GreyImage& image, int lineRadius);
// Each pixel against the paper behind it.
LineMask LocalThreshold(const GreyImage& image, const GreyImage& paper, ThresholdStats* stats);
