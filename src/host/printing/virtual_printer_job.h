#pragma once
// What every sink that prints on the virtual dot-matrix printer shares: a
// job's bytes collected, printed in the language of its printer profile at
// the job's end, and the sentences that tell the user about it. The
// desktop's PDF and spooler sinks and the web page's page images build on it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/printing/printer_sink.h"
#include "vprinter/printed_document.h"
#include "vprinter/virtual_printer.h"

// Pixels per inch of the page images and of the PDF's pages.
inline constexpr double kPageDpi = 300;

// A picture job is some tens of kilobytes, the longest banner about 2 MB;
// a stream this long is a program that never ends its job, and is cut off
// rather than filling the memory with dots.
inline constexpr size_t kMaxJobBytes = size_t(16) << 20;

// "; the printer skipped unknown command ESC 0x71 (2 times)" for what the
// printer could not make sense of, or nothing.
std::string WarningNote(const vprinter::PrintedDocument& document);
// "1 page", "3 pages".
std::string PageCount(size_t pages);

// The job's pages: `bytes` read in the language of printer profile
// `profileNumber` (or the one its commands point to) on `paper`, its text
// in `codePage`.
vprinter::PrintedDocument RenderJob(const std::vector<uint8_t>& bytes, int profileNumber,
                                    const std::string& paper, uint16_t codePage = 437);

// Collects a job's bytes; the subclasses print them at its end.
class VirtualPrinterSinkBase : public PrinterSink {
 public:
  explicit VirtualPrinterSinkBase(PrinterSinkContext context) : context_(std::move(context)) {}

  bool Byte(uint8_t value) override {
    if (!inJob_) {
      inJob_ = true;
      failed_ = false;
      bytes_.clear();
    }
    if (failed_) return false;
    if (bytes_.size() >= kMaxJobBytes) {
      bytes_.clear();
      return Fail("the printout is longer than " + std::to_string(kMaxJobBytes >> 20) +
                  " MB and was dropped");
    }
    bytes_.push_back(value);
    return true;
  }

  bool EndJob(int profileNumber) override {
    if (!inJob_) return !failed_;
    inJob_ = false;
    if (!failed_) {
      vprinter::PrintedDocument document =
          RenderJob(bytes_, profileNumber, context_.paper, context_.codePage ? context_.codePage() : 437);
      if (document.pages.size() > vprinter::kMaxSheets) {
        document.warnings["sheets after the first " + std::to_string(vprinter::kMaxSheets) + " (of " +
                          std::to_string(document.pages.size()) + ")"] = 1;
        document.pages.resize(vprinter::kMaxSheets);
      }
      failed_ = !Deliver(document);
    }
    bytes_.clear();
    bytes_.shrink_to_fit();
    return !failed_;
  }

  std::string Message() const override { return message_; }
  bool InJob() const override { return inJob_; }

 protected:
  // Puts the printed pages where they go; sets the message either way.
  virtual bool Deliver(const vprinter::PrintedDocument& document) = 0;
  bool Fail(const std::string& why) {
    failed_ = true;
    message_ = context_.portName + ": " + why;
    return false;
  }
  void Succeed(const std::string& what) { message_ = context_.portName + ": " + what; }

  const PrinterSinkContext context_;

 private:
  std::vector<uint8_t> bytes_;
  std::string message_;
  bool inJob_ = false;
  bool failed_ = false;
};
