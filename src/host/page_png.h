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
// One PNG per page: the path itself for a single page, else NAME-1.png,
// NAME-2.png, ... beside it. `written` receives the file names.
bool WritePagePngs(const vprinter::PrintedDocument& document, const std::string& path, double dpi,
                   std::vector<std::string>* written, std::string* error);
