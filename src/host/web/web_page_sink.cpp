// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's printer: each job printed on the virtual dot-matrix
// printer, its pages rasterised as the desktop's are and handed to the page,
// which shows them in its print view (the browser's Print and a PNG
// download).
#include <emscripten.h>

#include "host/printing/printer_sinks_builtin.h"
#include "host/printing/virtual_printer_job.h"
#include "vprinter/page_raster.h"

namespace {

EM_JS(void, tintamo_print_started, (int pages), { Module.page.printJobStarted(pages); });
EM_JS(void, tintamo_print_page, (const uint8_t* ink, int width, int height, int stride, double dpi),
      { Module.page.printPage(HEAPU8.subarray(ink, ink + stride * height), width, height, stride, dpi); });
EM_JS(void, tintamo_print_finished, (const char* text),
      { Module.page.printJobFinished(UTF8ToString(text)); });

class PageImageSink : public VirtualPrinterSinkBase {
 public:
  using VirtualPrinterSinkBase::VirtualPrinterSinkBase;

 private:
  bool Deliver(const vprinter::PrintedDocument& document) override {
    if (document.pages.empty()) return Fail("the printout has no pages");
    tintamo_print_started(int(document.pages.size()));
    for (size_t page = 0; page < document.pages.size(); ++page) {
      const vprinter::PageRaster raster = vprinter::RasterisePage(document, page, kPageDpi);
      tintamo_print_page(raster.ink.data(), raster.width, raster.height, raster.stride, kPageDpi);
    }
    Succeed("printout ready to print (" + PageCount(document.pages.size()) + ")" + WarningNote(document));
    tintamo_print_finished(Message().c_str());
    return true;
  }
};

}  // namespace

std::unique_ptr<PrinterSink> MakePageImageSink(const std::string& argument, const PrinterSinkContext& context,
                                               std::string* error) {
  if (!argument.empty()) {
    if (error) *error = "\"page\" takes no argument";
    return nullptr;
  }
  return std::make_unique<PageImageSink>(context);
}
