// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printed pages as PNG files, for the virtual printer's outputs and the
// tool.
#include <string>
#include <vector>

#include "vprinter/page_output.h"

// A greyscale PNG, black ink on white paper, tagged with its resolution.
// `error` says "cannot write PATH: reason" on failure.
bool WritePagePng(const vprinter::PageRaster& raster, const std::string& path, double dpi,
                  std::string* error);
// The file of page `page` (from 0) of `count` pages written to `path`: the
// path itself for a single page, else NAME-1.png, NAME-2.png, ...
std::string PagePngName(const std::string& path, size_t page, size_t count);
// One PNG per page, named by PagePngName. `written` receives the file names.
bool WritePagePngs(const vprinter::PrintedDocument& document, const std::string& path, double dpi,
                   std::vector<std::string>* written, std::string* error);
