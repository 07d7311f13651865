// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Straightening a slightly tilted photo or scan.
#include "bookmaker/grey_image.h"

// The turn in degrees (-5 to 5) that RotateImage needs to straighten the
// lines, found by projection: turned straight, the line pixels pile up into
// few rows and columns. 0 when no angle clearly does better than none.
double EstimateTilt(const LineMask& lines);
// The image turned by `degrees` about its centre (positive clockwise on
// screen), edge pixels repeated into the corners.
GreyImage RotateImage(const GreyImage& image, double degrees);
