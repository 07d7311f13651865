#include "host/common/host_base.h"

#include "host/common/tone_synth.h"

void HostBase::PlaySound(const ToneSegment* segments, size_t count) {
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
  const size_t end = text.find_last_not_of(' ');
  ShowConsoleRow(row, end == std::string::npos ? std::string() : text.substr(0, end + 1));
}

bool HostBase::OpenPrinters(const std::array<std::string, kHostPrinterPorts>& outputs,
                            const PrinterSinkContext& context, std::string* error) {
  PrinterSinkContext withCodePage = context;
  withCodePage.codePage = [this] { return codePage_; };
  if (!printers_.Open(outputs, withCodePage, error)) return false;
  printers_.report = [this](const std::string& message, bool failed) { ShowNote(message, failed); };
  return true;
}
