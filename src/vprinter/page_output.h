#pragma once
// Printed sheets as pictures: a raster of ink per page, PNG files of it and
// one multi-page PDF.
#include <cstdint>
#include <string>
#include <vector>

#include "vprinter/printed_document.h"

namespace vprinter {

// Ink coverage, 0 paper to 255 full ink, one byte a pixel; rows `stride`
// bytes apart (a multiple of 4, as cairo wants it).
struct PageRaster {
  int width = 0;
  int height = 0;
  int stride = 0;
  std::vector<uint8_t> ink;
  uint8_t At(int x, int y) const { return ink[static_cast<size_t>(y) * stride + x]; }
};

// The page drawn on its paper at `dpi` pixels per inch of paper.
PageRaster RasterisePage(const PrintedDocument& document, size_t page, double dpi);

// A greyscale PNG, black ink on white paper, tagged with its resolution.
bool WritePng(const PageRaster& raster, const std::string& path, double dpi, std::string* error);
// The file of page `page` (from 0) of `count` pages written to `path`: the
// path itself for a single page, else NAME-1.png, NAME-2.png, ...
std::string PngPageName(const std::string& path, size_t page, size_t count);
// One PNG per page, named by PngPageName. `written` receives the file names.
// A file that fails is not left behind, cut short, under its name; nor is a
// PDF that fails.
bool WritePngPages(const PrintedDocument& document, const std::string& path, double dpi,
                   std::vector<std::string>* written, std::string* error);
// One PDF with a page of the paper's size per printed sheet, each holding
// the sheet's raster at `dpi`.
bool WritePdf(const PrintedDocument& document, const std::string& path, double dpi, std::string* error);

}  // namespace vprinter
