// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Binary morphology on line masks with rectangular elements: a pixel of the
// element reaches rx to either side and ry above and below. Each pass costs
// the same whatever the element's size (running counts along rows and
// columns).
#include "bookmaker/grey_image.h"

LineMask Dilate(const LineMask& mask, int rx, int ry);
// Outside the mask counts as line, so lines that run off the edge stay.
LineMask Erode(const LineMask& mask, int rx, int ry);
// Dilation then erosion: fills gaps and notches narrower than the element.
LineMask Close(const LineMask& mask, int rx, int ry);
// Erosion then dilation: keeps only what the whole element fits into.
LineMask Open(const LineMask& mask, int rx, int ry);
