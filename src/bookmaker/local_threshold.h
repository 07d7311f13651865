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

// The paper's brightness around each pixel: the brightest of each cell of
// the image (after averaging away noise), spread over the neighbouring cells
// so that large black areas do not count as paper, smoothed and
// interpolated back to every pixel.
GreyImage EstimatePaper(const GreyImage& image);
// Each pixel against the paper behind it.
LineMask LocalThreshold(const GreyImage& image, const GreyImage& paper, ThresholdStats* stats);
