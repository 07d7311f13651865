// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour page's layout: the picture as large as the paper allows within
// its margins, at the screen's true proportions, and its title under it.
// Apart from the drawing so that the web page lays out the same page.

// Where the picture and its title lie on the page, in inches from the
// sheet's top-left corner.
struct ColourPageLayout {
  double paperWidth = 8.5, paperHeight = 11;
  double pictureX = 0, pictureY = 0, pictureWidth = 0, pictureHeight = 0;
  double titleBaseline = 0, titleSize = 0;  // the title's size in inches
};
inline constexpr double kColourPageMargin = 0.5;
ColourPageLayout LayOutColourPage(double paperWidth, double paperHeight, int pixelsWide, int pixelsHigh);
