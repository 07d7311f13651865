// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five printer ports of a host, each with its sink, and the
// "--printer" settings that choose them.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/printing/colour_job_sink.h"
#include "host/printing/printer_sink.h"
#include "platform/hosting/host.h"

inline constexpr int kHostPrinterPorts = 5;
// Port names in the platform's PrinterPort order.
extern const std::array<const char*, kHostPrinterPorts> kPrinterPortNames;

// Sink outputs per port from "--printer" values: "lpt1=OUTPUT" (ports lpt1,
// lpt2, com1, com2, prn, case-blind) sets one port, a bare "OUTPUT" every
// port; later values override earlier ones. Ports not named keep
// `defaultOutput`. Returns false and sets `error` for a malformed value.
bool ResolvePrinterOutputs(const std::vector<std::string>& values, const std::string& defaultOutput,
                           std::array<std::string, kHostPrinterPorts>* outputs, std::string* error);

// The paper of the user's locale (LC_PAPER): "a4" where its sheets are
// 210 mm wide, else "letter"; for a locale that is not installed, the paper
// of the country its name gives (LC_ALL, LC_PAPER, then LANG), A4 where it
// names none.
std::string LocalePaper();
// "letter" for a locale name of a Letter country ("en_US.UTF-8",
// "es_MX"), else "a4".
std::string PaperOfLocaleName(const std::string& name);

class HostPrinters {
 public:
  // Makes every port's sink; false with `error` when an output is unusable.
  bool Open(const std::array<std::string, kHostPrinterPorts>& outputs, const PrinterSinkContext& context,
            std::string* error);
  // The program's notice of a job's next part, with the screen as it
  // stands (`frame`, `frameWidth` x `frameHeight` RGB): a picture part with
  // the colour printer chosen sends the port's job to its colour sink.
  void Part(const PrintPartNotice& notice, const uint8_t* frame, int frameWidth, int frameHeight);
  bool Byte(int port, uint8_t value);
  // Ends the job on every port that took bytes since the last end.
  bool EndJob(int profileNumber);
  // Called with a sentence whenever a job fails (once per job and port)
  // or is delivered; the hosts print it and the window shows it.
  std::function<void(const std::string& message, bool failed)> report;

  HostPrinters();
  ~HostPrinters();
  HostPrinters(const HostPrinters&) = delete;
  HostPrinters& operator=(const HostPrinters&) = delete;

 private:
  PrinterSink* Current(int port) const;

  std::array<std::unique_ptr<PrinterSink>, kHostPrinterPorts> sinks_;
  // Each port's colour sink (none where the output keeps raw bytes), and
  // whether it takes the port's job now.
  std::array<std::unique_ptr<ColourJobSink>, kHostPrinterPorts> colour_;
  std::array<bool, kHostPrinterPorts> colourJob_{};
  std::array<bool, kHostPrinterPorts> reported_{};
};
