// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printed sheets as one multi-page PDF through cairo (the raster of each
// page is page_raster.h, the PNG files of pages host/printing/page_png.h).
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vprinter/page_raster.h"
#include "vprinter/printed_document.h"

namespace vprinter {

// The ink of sheet `page` drawn on `cr`, whose user space is in points,
// from the sheet's raster at `dpi`.
void DrawPageInk(cairo_t* cr, const PrintedDocument& document, size_t page, double dpi);
// One PDF with a page of the paper's size per printed sheet, each holding
// the sheet's raster at `dpi`. A PDF that fails is not left behind.
bool WritePdf(const PrintedDocument& document, const std::string& path, double dpi, std::string* error);

}  // namespace vprinter
