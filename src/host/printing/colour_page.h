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
#include "host/printing/colour_page_layout.h"
#include "vprinter/printed_document.h"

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
