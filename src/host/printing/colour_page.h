// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The child's picture in colour: the picture area cut out of the screen as
// it shows it, at the screen's true proportions, and a page of paper with
// the picture as large as fits and its title under it.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/files/sized_picture.h"
#include "vprinter/printed_document.h"

// Where the picture and its title lie on the page, in inches from the
// sheet's top-left corner.
struct ColourPageLayout {
  double paperWidth = 8.5, paperHeight = 11;
  double pictureX = 0, pictureY = 0, pictureWidth = 0, pictureHeight = 0;
  double titleBaseline = 0, titleSize = 0;  // the title's size in inches
};
inline constexpr double kColourPageMargin = 0.5;
ColourPageLayout LayOutColourPage(double paperWidth, double paperHeight, int pixelsWide, int pixelsHigh);

// Draws the page on `cr`, whose user space is in inches; the paper is
// painted white first.
void DrawColourPage(cairo_t* cr, const RgbImage& picture, const std::string& title,
                    const ColourPageLayout& layout);

// One PDF: the colour page, then the pages of `rest` (the job's other
// pages as the virtual printer printed them, may be empty) on the same
// paper. Written straight under `path`; a PDF that fails is removed and
// `error` says why.
bool WriteColourPdf(const std::string& path, const RgbImage& picture, const std::string& title,
                    const vprinter::PrintedDocument& rest, std::string* error);
