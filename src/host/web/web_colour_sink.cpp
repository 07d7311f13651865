// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's colour printer: a job whose picture part was announced
// with the colour printer chosen shows, in the print view, the colour page
// (the picture area as the screen showed it, laid out as the desktop lays
// it out), then the job's other pages as the virtual printer prints them.
// The page draws the colour page on a canvas: cairo is not in the web build.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/printing/colour_job_sink.h"
#include "host/printing/colour_page_layout.h"
#include "host/printing/virtual_printer_job.h"
#include "vprinter/page_raster.h"

namespace {

EM_JS(void, tintamo_colour_print_started, (int pages), { Module.page.printJobStarted(pages); });
EM_JS(void, tintamo_print_colour_page,
      (const uint8_t* rgb, int width, int height, const double* layout, const char* title, double dpi), {
        Module.page.printColourPage(HEAPU8.subarray(rgb, rgb + width * height * 3), width, height,
                                    Array.from(HEAPF64.subarray(layout >> 3, (layout >> 3) + 8)),
                                    UTF8ToString(title), dpi);
      });
EM_JS(void, tintamo_colour_print_page, (const uint8_t* ink, int width, int height, int stride, double dpi),
      { Module.page.printPage(HEAPU8.subarray(ink, ink + stride * height), width, height, stride, dpi); });
EM_JS(void, tintamo_colour_print_finished, (const char* text),
      { Module.page.printJobFinished(UTF8ToString(text)); });

class PageColourSink : public ColourJobSink {
 public:
  explicit PageColourSink(PrinterSinkContext context) : context_(std::move(context)) {}

  void Part(PrintPartNotice::Kind kind, const RgbImage& picture, const std::string& title) override {
    if (!inJob_) {
      inJob_ = true;
      failed_ = false;
      havePicture_ = false;
      rest_.clear();
    }
    inPicture_ = kind == PrintPartNotice::Kind::kPicture;
    if (inPicture_ && !havePicture_) {
      picture_ = picture;
      title_ = title;
      havePicture_ = true;
    }
  }

  bool Byte(uint8_t value) override {
    inJob_ = true;
    if (failed_) return false;
    // The colour page replaces the picture's own bytes.
    if (inPicture_) return true;
    if (rest_.size() >= kMaxJobBytes) {
      rest_.clear();
      return Fail("the printout is longer than " + std::to_string(kMaxJobBytes >> 20) +
                  " MB and was dropped");
    }
    rest_.push_back(value);
    return true;
  }

  bool EndJob(int profileNumber) override {
    if (!inJob_) return !failed_;
    inJob_ = false;
    inPicture_ = false;
    if (!failed_) Deliver(profileNumber);
    rest_.clear();
    rest_.shrink_to_fit();
    picture_ = RgbImage{};
    havePicture_ = false;
    return !failed_;
  }

  std::string Message() const override { return message_; }
  bool InJob() const override { return inJob_; }

 private:
  void Deliver(int profileNumber) {
    // Line feeds and blanks alone put nothing on paper: only pages with
    // dots follow the colour page.
    vprinter::PrintedDocument document = RenderJob(rest_, profileNumber, context_.paper);
    std::erase_if(document.pages, [](const vprinter::PrintedPage& page) { return page.dots.empty(); });
    if (document.pages.size() + 1 > vprinter::kMaxSheets) document.pages.resize(vprinter::kMaxSheets - 1);
    const vprinter::PaperDimensions paper = vprinter::DimensionsOf(
        context_.paper == "a4" ? vprinter::PaperSize::kA4 : vprinter::PaperSize::kLetter);
    const ColourPageLayout layout =
        LayOutColourPage(paper.widthInches, paper.heightInches, picture_.width, picture_.height);
    // The picture at the page images' resolution, each screen pixel a
    // block, so that the browser has nothing to smooth when it prints.
    const RgbImage sized =
        ScaleNearest(picture_, std::max(1, int(std::lround(layout.pictureWidth * kPageDpi))),
                     std::max(1, int(std::lround(layout.pictureHeight * kPageDpi))));
    const double place[8] = {layout.paperWidth,    layout.paperHeight,  layout.pictureX,
                             layout.pictureY,      layout.pictureWidth, layout.pictureHeight,
                             layout.titleBaseline, layout.titleSize};
    tintamo_colour_print_started(int(document.pages.size()) + 1);
    tintamo_print_colour_page(sized.rgb.data(), sized.width, sized.height, place, title_.c_str(), kPageDpi);
    for (size_t page = 0; page < document.pages.size(); ++page) {
      const vprinter::PageRaster raster = vprinter::RasterisePage(document, page, kPageDpi);
      tintamo_colour_print_page(raster.ink.data(), raster.width, raster.height, raster.stride, kPageDpi);
    }
    message_ = context_.portName + ": colour printout ready to print (" +
               PageCount(document.pages.size() + 1) + ")" + WarningNote(document);
    tintamo_colour_print_finished(message_.c_str());
  }

  bool Fail(const std::string& why) {
    failed_ = true;
    message_ = context_.portName + ": " + why;
    return false;
  }

  PrinterSinkContext context_;
  RgbImage picture_;
  std::string title_;
  std::vector<uint8_t> rest_;
  std::string message_;
  bool havePicture_ = false;
  bool inPicture_ = false;
  bool inJob_ = false;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<ColourJobSink> MakeColourPrinterSink(const std::string& output,
                                                     const PrinterSinkContext& context) {
  if (output != "page") return nullptr;
  return std::make_unique<PageColourSink>(context);
}
