// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour printer of the book's printer list: for a job whose picture
// part was announced with that printer chosen, the picture area as the
// screen showed it, in colour, on a page of its own; the job's other pages
// (calendar, description, message, banner) as the virtual printer prints
// them, on the same paper. The page goes to the desktop's printer through
// CUPS ("lp"), or into a PDF when no printer is set up.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/files/sized_picture.h"
#include "host/printing/colour_job_sink.h"

class ColourPrinterSink : public ColourJobSink {
 public:
  // Where the colour page goes.
  enum class Target {
    kDefault,  // the desktop's default printer when CUPS has one, else a PDF
    kPdf,      // always a PDF in `directory`
    kSpooler,  // "lp ARGS"
  };
  ColourPrinterSink(Target target, std::string directory, std::string spoolerArguments,
                    PrinterSinkContext context);

  void Part(PrintPartNotice::Kind kind, const RgbImage& picture, const std::string& title) override;

  bool Byte(uint8_t value) override;
  bool EndJob(int profileNumber) override;
  std::string Message() const override { return message_; }
  bool InJob() const override { return inJob_; }

 private:
  bool Deliver(const std::vector<uint8_t>& rest, int profileNumber);
  bool SaveAsPdf(const std::string& pdf, const std::string& note);
  bool HandToSpooler(const std::string& pdf, const std::string& arguments, const std::string& where);
  bool Fail(const std::string& why);

  Target target_;
  std::string directory_;
  std::string spoolerArguments_;
  PrinterSinkContext context_;
  RgbImage picture_;
  std::string title_;
  bool havePicture_ = false;
  // The job's bytes outside its picture parts, which the virtual printer
  // prints after the colour page.
  std::vector<uint8_t> rest_;
  bool inPicture_ = false;
  bool inJob_ = false;
  bool failed_ = false;
  std::string message_;
};

// MakeColourPrinterSink (colour_job_sink.h): "pdf[:DIR]" and "lp[:ARGS]"
// take colour jobs; other outputs (raw bytes) get null.

// The default destination CUPS names ("lpstat -d"), or "" when it names
// none or cannot be asked.
std::string DefaultCupsPrinter();
