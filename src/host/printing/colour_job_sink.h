// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sink that prints a job's picture part in colour: the host tells it each
// part before its bytes, and the picture part brings the picture as the
// screen shows it. The desktop's colour printer makes a PDF or hands it to
// CUPS; the web page shows the colour page in its print view.
#include <memory>
#include <string>

#include "host/files/sized_picture.h"
#include "host/printing/printer_sink.h"
#include "platform/hosting/host.h"

// The printer list's name of the colour printer.
inline constexpr const char* kColourPrinterName = "Colour printer (this computer's)";

class ColourJobSink : public PrinterSink {
 public:
  // The next bytes are the part `kind`; the first picture part brings the
  // picture as the screen shows it.
  virtual void Part(PrintPartNotice::Kind kind, const RgbImage& picture, const std::string& title) = 0;
};

// The colour sink for a port whose output is `output`, or null for an
// output that keeps every job's bytes as they are.
std::unique_ptr<ColourJobSink> MakeColourPrinterSink(const std::string& output,
                                                     const PrinterSinkContext& context);
