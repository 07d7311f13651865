// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/printing/colour_page_layout.h"

#include "host/files/sized_picture.h"

namespace {

// The title's letters, in inches, and the room above and below them.
constexpr double kTitleSize = 0.3;
constexpr double kTitleGap = 0.25;

}  // namespace

// All lengths are inches. 320 x 200 pixels on 8.5 x 11 paper: the room is 7.5 x 9.45, the shape
// 1.333, so the picture is 7.5 x 5.625 at (0.5, 0.5) and the baseline lies at 6.6.
ColourPageLayout LayOutColourPage(double paperWidth, double paperHeight, int pixelsWide, int pixelsHigh) {
  ColourPageLayout layout;
  layout.paperWidth = paperWidth;
  layout.paperHeight = paperHeight;
  const double roomWidth = paperWidth - 2 * kColourPageMargin;
  const double roomHeight = paperHeight - 2 * kColourPageMargin - kTitleGap - kTitleSize;
  const double shape = pixelsHigh > 0 ? pixelsWide / (pixelsHigh * kScreenPixelHeightRatio) : 1;
  layout.pictureWidth = roomWidth;
  layout.pictureHeight = roomWidth / shape;
  // Too tall at full width, as on 11 x 8.5 paper: the height decides and the width follows.
  if (layout.pictureHeight > roomHeight) {
    layout.pictureHeight = roomHeight;
    layout.pictureWidth = roomHeight * shape;
  }
  layout.pictureX = (paperWidth - layout.pictureWidth) / 2;
  layout.pictureY = kColourPageMargin;
  layout.titleSize = kTitleSize;
  layout.titleBaseline = layout.pictureY + layout.pictureHeight + kTitleGap + kTitleSize * 0.75;
  return layout;
}
