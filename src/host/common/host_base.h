// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every host does the same way, whatever world it runs in: the PC's
// input (PcInput), a sound made into samples, the printer ports with their
// sinks and the notes they give, the diagnostic console's rows. A host
// derives from it and adds only what is its own: its window, clock, files
// or page.
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "host/common/access_layer.h"
#include "host/common/pc_input.h"
#include "host/printing/host_printers.h"
#include "platform/hosting/host.h"

class HostBase : public Host {
 public:
  bool PrinterByte(uint8_t port, uint8_t value) final { return printers_.Byte(port, value); }
  bool PrinterJobFinished(int profileNumber) final;
  // Hands the notice on with the screen as the machine shows it now.
  void PrinterJobPart(machine::Machine& machine, const PrintPartNotice& notice) final;
  void ScreenTitleChanged(const std::string& title) final { screenTitle_ = title; }
  // One line on standard error for each text, the first time it is drawn.
  void TextDoesNotFit(const std::string& text) final;
  // One line on standard error, once.
  void DamagedTextsFile(const std::string& name) final;
  // Renders the sound at the host's rate and loudness and hands it on.
  void PlaySound(const ToneSegment* segments, size_t count) final;
  // Hands the row on without its trailing spaces.
  void ConsoleRowChanged(int row, const std::string& text) final;
  // Switch scanning, dwell, the larger pointer and the teacher's locks for
  // the book at `bookDirectory` (its pictures tell where the regions are).
  void ConfigureAccess(const HostSettings& settings, const std::string& bookDirectory);
  // The code page typed letters outside ASCII are stored in (codepage_keys.h).
  void SetCodePage(uint16_t codePage) { codePage_ = codePage; }
  uint16_t CodePage() const { return codePage_; }

 protected:
  // How a host plays its sounds: samples a second (0 while it has no sound
  // to play; the program still waits the sound's time) and the square
  // wave's height either side of silence.
  struct ToneFormat {
    uint32_t sampleRate = 0;
    int16_t amplitude = 0;
  };

  // Makes each port's sink; the sinks' notes go to ShowNote.
  bool OpenPrinters(const std::array<std::string, kHostPrinterPorts>& outputs,
                    const PrinterSinkContext& context, std::string* error);
  // Ends a job the program left open, so that its bytes are kept.
  void EndOpenPrinterJob() { printers_.EndJob(0); }

  // The settings have changed (a kiosk goes full screen).
  virtual void AccessConfigured() {}

  virtual ToneFormat SoundFormat() = 0;
  // Plays one sound: its segments and their samples (none when the rate is
  // 0), `totalMicros` long. Returns when the sound has played.
  virtual void PlayTones(const ToneSegment* segments, size_t count, const std::vector<int16_t>& samples,
                         uint64_t totalMicros) = 0;
  // A row of the console, trailing spaces taken off (possibly empty).
  virtual void ShowConsoleRow(int row, const std::string& text) = 0;
  // A sentence about printing: where a job went (with what the printer
  // could not print), or why it failed.
  virtual void ShowNote(const std::string& message, bool failed) = 0;

  PcInput input_;
  AccessLayer access_;
  // The title of the picture on the screen, for saved pictures of it.
  std::string screenTitle_;

 private:
  HostPrinters printers_;
  std::set<std::string> textsThatDoNotFit_;
  bool damagedTextsTold_ = false;
  uint16_t codePage_ = 437;
};
