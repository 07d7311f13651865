// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/printing/host_printers.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#ifndef __EMSCRIPTEN__
#include "host/printing/colour_job_sink.h"
#endif

const std::array<const char*, kHostPrinterPorts> kPrinterPortNames = {"LPT1", "LPT2", "COM1", "COM2", "PRN"};

namespace {

int PortIndex(const std::string& name) {
  std::string upper = name;
  for (char& c : upper) c = char(c >= 'a' && c <= 'z' ? c - 32 : c);
  for (int i = 0; i < kHostPrinterPorts; ++i)
    if (upper == kPrinterPortNames[size_t(i)]) return i;
  return -1;
}

}  // namespace

bool ResolvePrinterOutputs(const std::vector<std::string>& values, const std::string& defaultOutput,
                           std::array<std::string, kHostPrinterPorts>* outputs, std::string* error) {
  outputs->fill(defaultOutput);
  for (const std::string& value : values) {
    const size_t equals = value.find('=');
    // A output may hold "=" itself ("pipe:lpr -o x=y"): only a port name in
    // front of the first "=" makes it a per-port setting.
    const int port = equals == std::string::npos ? -1 : PortIndex(value.substr(0, equals));
    const std::string output = port >= 0 ? value.substr(equals + 1) : value;
    if (output.empty()) {
      if (error) *error = "--printer " + value + ": no printer output given";
      return false;
    }
    // Told with the option, before any host starts: "lpt9=pdf", "1".
    const std::string kind = output.substr(0, output.find(':'));
    if (!IsPrinterSinkKind(kind)) {
      if (error)
        *error =
            "--printer " + value + ": " +
            (equals < output.find(':') && port < 0
                 ? "unknown port \"" + value.substr(0, equals) + "\" (ports: lpt1, lpt2, com1, com2, prn)"
                 : "unknown printer output \"" + kind + "\" (known: " + PrinterSinkKinds() + ")");
      return false;
    }
    // Its argument too ("none:x", "append:"): a sink is only made here, its
    // target opens at a job's first byte.
    PrinterSinkContext probe;
    probe.portName = port >= 0 ? kPrinterPortNames[size_t(port)] : "LPT1";
    probe.printoutDirectory = ".";
    std::string why;
    if (!MakePrinterSink(output, probe, &why)) {
      if (error) *error = "--printer " + value + ": " + why;
      return false;
    }
    if (port >= 0)
      (*outputs)[size_t(port)] = output;
    else
      outputs->fill(output);
  }
  return true;
}

std::string PaperOfLocaleName(const std::string& name) {
  // "en_US.UTF-8@euro": the territory stands between "_" and "." or "@".
  const size_t underscore = name.find('_');
  if (underscore == std::string::npos) return "a4";
  const std::string territory =
      name.substr(underscore + 1, name.find_first_of(".@", underscore) - underscore - 1);
  // The countries whose sheets are Letter; the rest of the world uses A4.
  static const char* const kLetterTerritories[] = {"US", "CA", "MX", "CL", "CO", "CR", "DO", "GT",
                                                   "NI", "PA", "PH", "PR", "SV", "VE", "BZ"};
  for (const char* letter : kLetterTerritories)
    if (territory == letter) return "letter";
  return "a4";
}

std::string LocalePaper() {
#ifdef __GLIBC__
  if (locale_t locale = newlocale(LC_PAPER_MASK, "", locale_t(0))) {
    // glibc hands the width in millimetres as the pointer's value.
    const auto width = static_cast<int>(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, locale)));
    freelocale(locale);
    return width == 210 ? "a4" : "letter";
  }
#endif
  // A locale that is not installed still names its country.
  for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"})
    if (const char* value = std::getenv(variable); value && *value) return PaperOfLocaleName(value);
  return "a4";
}

HostPrinters::HostPrinters() = default;
HostPrinters::~HostPrinters() = default;

bool HostPrinters::Open(const std::array<std::string, kHostPrinterPorts>& outputs,
                        const PrinterSinkContext& context, std::string* error) {
  for (int i = 0; i < kHostPrinterPorts; ++i) {
    PrinterSinkContext portContext = context;
    portContext.portName = kPrinterPortNames[size_t(i)];
    std::string why;
    sinks_[size_t(i)] = MakePrinterSink(outputs[size_t(i)], portContext, &why);
    if (!sinks_[size_t(i)]) {
      if (error) *error = std::string(kPrinterPortNames[size_t(i)]) + ": " + why;
      return false;
    }
    colour_[size_t(i)] = MakeColourPrinterSink(outputs[size_t(i)], portContext);
    colourJob_[size_t(i)] = false;
  }
  return true;
}

void HostPrinters::Part(const PrintPartNotice& notice, const uint8_t* frame, int frameWidth,
                        int frameHeight) {
  const int port = notice.port;
  if (port < 0 || port >= kHostPrinterPorts || !colour_[size_t(port)]) return;
  ColourJobSink* colour = colour_[size_t(port)].get();
  if (!colourJob_[size_t(port)]) {
    // A job begins in colour at its picture, with the colour printer
    // chosen, and when the port's sink has no bytes of another job.
    if (notice.kind != PrintPartNotice::Kind::kPicture || notice.printerName != kColourPrinterName) return;
    if (sinks_[size_t(port)] && sinks_[size_t(port)]->InJob()) return;
    colourJob_[size_t(port)] = true;
  }
  RgbImage picture;
  if (notice.kind == PrintPartNotice::Kind::kPicture && frame)
    picture = CropFrame(frame, frameWidth, frameHeight, notice.pictureX, notice.pictureY, notice.pictureWidth,
                        notice.pictureHeight);
  colour->Part(notice.kind, picture, notice.title);
}

PrinterSink* HostPrinters::Current(int port) const {
  if (colourJob_[size_t(port)]) return colour_[size_t(port)].get();
  return sinks_[size_t(port)].get();
}

bool HostPrinters::Byte(int port, uint8_t value) {
  if (port < 0 || port >= kHostPrinterPorts || !Current(port)) return false;
  PrinterSink& sink = *Current(port);
  if (sink.Byte(value)) return true;
  if (!reported_[size_t(port)]) {
    reported_[size_t(port)] = true;
    if (report) report(sink.Message(), true);
  }
  return false;
}

bool HostPrinters::EndJob(int profileNumber) {
  bool ok = true;
  for (int i = 0; i < kHostPrinterPorts; ++i) {
    PrinterSink* sink = Current(i);
    colourJob_[size_t(i)] = false;
    if (!sink || !sink->InJob()) continue;
    const bool delivered = sink->EndJob(profileNumber);
    // A failure during the job was told already; one at its end is new.
    if (report && (delivered || !reported_[size_t(i)])) report(sink->Message(), !delivered);
    reported_[size_t(i)] = false;
    ok = ok && delivered;
  }
  return ok;
}
