// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/host_base.h"

#include <cstdio>

#include "host/common/tone_synth.h"
#include "host/text/translation.h"
#include "platform/machine/machine.h"
#include "platform/machine/text_font.h"

namespace {
// Bytes of `codePage` as UTF-8 (a byte the page does not name as '?').
std::string Utf8Of(const std::string& bytes, uint16_t codePage) {
  const uint16_t* high = machine::CodePageCharacters(codePage);
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // The table begins at byte 0x80, which is its entry 0. Without a table every byte from 0x80 up
    // becomes '?'.
    const unsigned u = byte < 0x80 ? byte : high ? high[byte - 0x80] : '?';
    if (u < 0x80) {
      out += char(u);
    } else if (u < 0x800) {
      // Two bytes: U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, so C3 A9.
      out += char(0xC0 | u >> 6);
      out += char(0x80 | (u & 0x3F));
    } else {
      // Three bytes are enough, as the table's entries are 16 bits wide: U+2592 gives E2 96 92.
      out += char(0xE0 | u >> 12);
      out += char(0x80 | (u >> 6 & 0x3F));
      out += char(0x80 | (u & 0x3F));
    }
  }
  return out;
}
}  // namespace

void HostBase::TextDoesNotFit(const std::string& text) {
  // The insertion itself tells whether the text is new. The set keeps the raw bytes, before their
  // conversion to UTF-8.
  if (!textsThatDoNotFit_.insert(text).second) return;
  std::fprintf(stderr, "%s\n",
               TrFormat("tintamo: a text does not fit its place on the screen: \"%s\"",
                        Utf8Of(text, codePage_).c_str())
                   .c_str());
}

void HostBase::DamagedTextsFile(const std::string& name) {
  if (damagedTextsTold_) return;
  damagedTextsTold_ = true;
  std::fprintf(stderr, "%s\n",
               TrFormat("tintamo: the book's %s is damaged; the program's own texts are shown in English",
                        name.c_str())
                   .c_str());
}

void HostBase::PlaySound(const ToneSegment* segments, size_t count) {
  // Summed from the segments and not from the samples, so that the length is right even when the
  // rate is 0 and nothing is rendered.
  uint64_t totalMicros = 0;
  for (size_t i = 0; i < count; ++i) totalMicros += segments[i].durationMicros;
  std::vector<int16_t> samples;
  if (const ToneFormat format = SoundFormat(); format.sampleRate > 0) {
    ToneSynth synth(format.sampleRate, format.amplitude);
    for (size_t i = 0; i < count; ++i) synth.Render(segments[i], &samples);
  }
  PlayTones(segments, count, samples, totalMicros);
}

void HostBase::ConsoleRowChanged(int row, const std::string& text) {
  // An empty row and a row of blanks both give npos and are shown as an empty string.
  const size_t end = text.find_last_not_of(' ');
  ShowConsoleRow(row, end == std::string::npos ? std::string() : text.substr(0, end + 1));
}

bool HostBase::OpenPrinters(const std::array<std::string, kHostPrinterPorts>& outputs,
                            const PrinterSinkContext& context, std::string* error) {
  PrinterSinkContext withCodePage = context;
  // Reads codePage_ when it is called, not now, so that a later SetCodePage still counts. It
  // replaces the codePage of the caller's context.
  withCodePage.codePage = [this] { return codePage_; };
  if (!printers_.Open(outputs, withCodePage, error)) return false;
  printers_.report = [this](const std::string& message, bool failed) { ShowNote(message, failed); };
  return true;
}

bool HostBase::PrinterJobFinished(int profileNumber) {
  const bool done = printers_.EndJob(profileNumber);
  // A job counts against the print limits when it was printed.
  if (done) access_.PrintFinished(NowMicros());
  return done;
}

void HostBase::ConfigureAccess(const HostSettings& settings, const std::string& bookDirectory) {
  access_.Configure(settings, bookDirectory);
  // Connected before AccessConfigured runs, so that a host's override finds the layer configured
  // and its notes going to ShowNote.
  access_.note = [this](const std::string& message) { ShowNote(message, false); };
  AccessConfigured();
}

void HostBase::PrinterJobPart(machine::Machine& machine, const PrintPartNotice& notice) {
  std::vector<uint8_t> frame;
  // Only a picture needs the screen; for other notices the frame stays empty and a null pointer is
  // passed on.
  if (notice.kind == PrintPartNotice::Kind::kPicture) {
    frame.resize(size_t(machine::kFrameWidth) * machine::kFrameHeight * 3);
    machine.video.RenderFrame(frame.data());
  }
  // The frame is a local buffer, so the pointer holds only until Part returns.
  printers_.Part(notice, frame.empty() ? nullptr : frame.data(), machine::kFrameWidth, machine::kFrameHeight);
}
