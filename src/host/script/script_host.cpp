#include "host/script/script_host.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/common/codepage_keys.h"
#include "host/files/png_file.h"
#include "host/files/safe_file.h"
#include "platform/machine/bios_ticks.h"
#include "platform/machine/machine.h"

namespace fs = std::filesystem;

namespace {

using machine::MicrosOfTicks;

// The WAV of the sounds: 8-bit mono samples; pauses between sounds are
// kept up to a quarter of a second.
constexpr uint32_t kWavRate = 22050;
// The square wave swings this far either side of the silent level 128.
constexpr int16_t kWavAmplitude = 48;
constexpr uint64_t kLongestPauseMicros = 250000;

}  // namespace

ScriptHost::ScriptOpener ScriptHost::ScriptFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return nullptr;
  if (S_ISREG(st.st_mode)) {
    if (!std::ifstream(path, std::ios::binary)) return nullptr;
    return [path]() -> std::unique_ptr<std::istream> {
      return std::make_unique<std::ifstream>(path, std::ios::binary);
    };
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  auto text =
      std::make_shared<std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return [text]() -> std::unique_ptr<std::istream> { return std::make_unique<std::istringstream>(*text); };
}

std::unique_ptr<ScriptHost> ScriptHost::Create(const std::string& scriptText,
                                               const ScriptHostOptions& options, std::string* error) {
  auto text = std::make_shared<const std::string>(scriptText);
  return Create(
      [text]() -> std::unique_ptr<std::istream> { return std::make_unique<std::istringstream>(*text); },
      options, error);
}

std::unique_ptr<ScriptHost> ScriptHost::Create(const ScriptOpener& openScript,
                                               const ScriptHostOptions& options, std::string* error) {
  std::unique_ptr<ScriptHost> host(new ScriptHost());
  // The whole script is checked first, so that a wrong line runs nothing;
  // only what the machine needs from all of it (its joysticks) is kept.
  {
    std::unique_ptr<std::istream> in = openScript();
    if (!in || !*in) {
      *error = "cannot read the script";
      return nullptr;
    }
    ScriptReader check(*in);
    ScriptCommand c;
    ScriptReader::Result result;
    while ((result = check.Next(&c, error)) == ScriptReader::kCommand) {
      // Buttons 0 and 1 are joystick A's, 2 and 3 joystick B's.
      if (c.kind == ScriptCommand::kGamepadStick) host->joystickUsed_[size_t(c.button)] = true;
      if (c.kind == ScriptCommand::kGamepadButton) host->joystickUsed_[size_t(c.button / 2)] = true;
    }
    if (result == ScriptReader::kError) return nullptr;
  }
  host->script_ = openScript();
  if (!host->script_ || !*host->script_) {
    *error = "cannot read the script";
    return nullptr;
  }
  host->reader_ = std::make_unique<ScriptReader>(*host->script_);
  host->out_ = options.outDirectory.empty() ? "." : options.outDirectory;
  host->quitGraceTicks_ = options.quitGraceTicks;
  std::error_code ec;
  fs::create_directories(host->out_, ec);
  if (!fs::is_directory(host->out_)) {
    *error = "cannot make the output directory " + host->out_ + (ec ? ": " + ec.message() : "");
    return nullptr;
  }
  // Outputs of an earlier run must not survive into this one's.
  std::array<std::string, kHostPrinterPorts> outputs = options.printerOutputs;
  for (int i = 0; i < kHostPrinterPorts; ++i) {
    if (!outputs[size_t(i)].empty()) continue;
    std::string name = kPrinterPortNames[size_t(i)];
    for (char& c : name) c = char(std::tolower(uint8_t(c)));
    const fs::path file = fs::path(host->out_) / (name + ".prn");
    fs::remove(file, ec);
    outputs[size_t(i)] = "append:" + file.string();
  }
  fs::remove(fs::path(host->out_) / "tones.wav", ec);
  host->wav_ = std::make_unique<WavFile>((fs::path(host->out_) / "tones.wav").string(), kWavRate,
                                         options.wavLimitBytes);
  PrinterSinkContext context;
  context.printoutDirectory = host->out_;
  context.paper = options.paper;
  ScriptHost* self = host.get();
  context.jobStem = [self] {
    char stem[16];
    std::snprintf(stem, sizeof stem, "job-%04d", ++self->jobSequence_);
    return std::string(stem);
  };
  if (!host->OpenPrinters(outputs, context, error)) return nullptr;
  const std::string tonePath = (fs::path(host->out_) / "tones.log").string();
  const std::string consolePath = (fs::path(host->out_) / "console.txt").string();
  // Never through a link someone left under an output's name.
  host->toneLog_ = CreateOwnFile(tonePath);
  host->console_ = CreateOwnFile(consolePath);
  if (!host->toneLog_ || !host->console_) {
    *error = "cannot write into " + host->out_ + ": " + std::strerror(errno);
    return nullptr;
  }
  std::fputs("# start_us divisor duration_us (one line per tone segment; divisor 0 is silence)\n",
             host->toneLog_);
  host->ReadNext();
  host->nextDueMicros_ = MicrosOfTicks(host->current_.delayTicks);
  host->giveUp = [self](const std::string& message) {
    std::fprintf(stderr, "tintamo: %s\n", message.c_str());
    self->Shutdown();
    std::exit(kGiveUpStatus);
  };
  return host;
}

ScriptHost::~ScriptHost() { Shutdown(); }

bool ScriptHost::UsesJoystick(int stick) const {
  return stick >= 0 && stick < 2 && joystickUsed_[size_t(stick)];
}

bool ScriptHost::ReadNext() {
  std::string error;
  switch (reader_->Next(&current_, &error)) {
    case ScriptReader::kCommand:
      return haveCurrent_ = true;
    case ScriptReader::kDone:
      return haveCurrent_ = false;
    case ScriptReader::kError:
      break;
  }
  // Checked at the start, the script was changed while it ran: it ends here.
  Problem("the script changed while it ran: " + error + "; ending the script there");
  current_ = ScriptCommand();
  current_.kind = ScriptCommand::kEnd;
  return haveCurrent_ = true;
}

uint64_t ScriptHost::NowMicros() {
  nowMicros_ += kMicrosPerReading;
  CheckGiveUp();
  return nowMicros_;
}

void ScriptHost::CheckGiveUp() {
  if (!scriptEnded_ || nowMicros_ < giveUpAtMicros_ || shutDown_) return;
  scriptEnded_ = false;  // once
  giveUp("the script has ended and the program did not stop within " + std::to_string(quitGraceTicks_) +
         " ticks of the quit request; ending it");
}

void ScriptHost::Pump(machine::Machine& m) {
  while (haveCurrent_ && nowMicros_ >= nextDueMicros_) {
    if (!Apply(m, current_)) break;
    if (ReadNext()) nextDueMicros_ = nowMicros_ + MicrosOfTicks(current_.delayTicks);
  }
}

bool ScriptHost::Apply(machine::Machine& m, const ScriptCommand& c) {
  switch (c.kind) {
    case ScriptCommand::kKey: {
      // The shift flags belong to the key the program reads next, so a key
      // with another shift state waits until the buffer holds none.
      const bool mustWait = (c.modifiers != keyModifiers_ && !m.keyboard.Empty()) ||
                            m.keyboard.Size() >= machine::KeyboardBuffer::kCapacity;
      if (mustWait && nowMicros_ - nextDueMicros_ < kKeyWaitLimitMicros) return false;
      if (c.letter) {
        // A letter the code page lacks is not stored.
        if (const auto code = PcKeyCodeForLetter(c.letter, CodePage())) input_.PushCode(m, *code);
        break;
      }
      keyModifiers_ = c.modifiers;
      input_.SetHeldKeys(m, ShiftFlagsFor(c.modifiers));
      // A named key is pressed as the key, under the lock states; typed
      // text and codes are stored as the script gives them.
      if (c.pcKey != PcKey::kNone)
        input_.KeyDown(m, c.pcKey);
      else
        input_.PushCode(m, c.key);
      break;
    }
    case ScriptCommand::kMove:
      input_.PointerAt(m, c.x, c.y);
      break;
    case ScriptCommand::kPress:
    case ScriptCommand::kRelease:
      input_.MouseButtons(m, uint16_t(c.button), c.kind == ScriptCommand::kPress);
      break;
    case ScriptCommand::kGamepadStick:
      input_.JoystickAxis(m, c.button, 0, c.x);
      input_.JoystickAxis(m, c.button, 1, c.y);
      break;
    case ScriptCommand::kGamepadButton:
      input_.JoystickButton(m, c.button / 2, c.button % 2, c.held);
      break;
    case ScriptCommand::kScreenshot:
      Screenshot(m, c.name);
      break;
    case ScriptCommand::kQuit:
      quitRequested_ = true;
      break;
    case ScriptCommand::kKeep:
      keepRequested_ = true;
      break;
    case ScriptCommand::kEnd:
      quitRequested_ = true;
      scriptEnded_ = true;
      giveUpAtMicros_ = nowMicros_ + MicrosOfTicks(quitGraceTicks_);
      break;
  }
  return true;
}

void ScriptHost::WaitUntil(machine::Machine& m, uint64_t deadlineMicros) {
  uint64_t target = deadlineMicros;
  if (haveCurrent_ && nextDueMicros_ > nowMicros_ && nextDueMicros_ < target) target = nextDueMicros_;
  if (scriptEnded_ && giveUpAtMicros_ < target) target = giveUpAtMicros_;
  if (target > nowMicros_) nowMicros_ = target;
  CheckGiveUp();
  Pump(m);
}

ScriptHost::ToneFormat ScriptHost::SoundFormat() { return {kWavRate, kWavAmplitude}; }

void ScriptHost::PlayTones(const ToneSegment* segments, size_t count, const std::vector<int16_t>& samples,
                           uint64_t) {
  std::vector<uint8_t> bytes;
  if (wav_->dataBytes() > 0) {
    const uint64_t pause =
        std::min(nowMicros_ - std::min(nowMicros_, lastSoundEndMicros_), kLongestPauseMicros);
    bytes.assign(size_t(pause * kWavRate / 1'000'000), uint8_t(128));
  }
  for (int16_t v : samples) bytes.push_back(uint8_t(128 + v));
  for (size_t i = 0; i < count; ++i) {
    std::fprintf(toneLog_, "%llu %u %u\n", static_cast<unsigned long long>(nowMicros_),
                 unsigned(segments[i].divisor), unsigned(segments[i].durationMicros));
    // The sound is synchronous: the program goes on when it has ended.
    nowMicros_ += segments[i].durationMicros;
  }
  AppendToWav(bytes);
  lastSoundEndMicros_ = nowMicros_;
}

void ScriptHost::ShowConsoleRow(int row, const std::string& text) {
  if (console_) std::fprintf(console_, "%02d|%s\n", row, text.c_str());
}

void ScriptHost::ShowNote(const std::string& message, bool failed) {
  // A failed job is a problem of the run; a delivered one is told as the
  // window host tells it, so that what the printer left out is seen.
  if (failed)
    Problem(message);
  else
    std::fprintf(stderr, "tintamo: %s\n", message.c_str());
}

void ScriptHost::Screenshot(machine::Machine& m, const std::string& name) {
  std::vector<uint8_t> rgb(size_t(machine::VideoHardware::kFrameWidth) *
                           machine::VideoHardware::kFrameHeight * 3);
  m.video.RenderFrame(rgb.data());
  std::string error;
  if (!WritePngRgb((fs::path(out_) / name).string(), machine::VideoHardware::kFrameWidth,
                   machine::VideoHardware::kFrameHeight, rgb.data(), &error))
    Problem("screenshot " + error);
}

void ScriptHost::Problem(const std::string& text) {
  problems.push_back(text);
  std::fprintf(stderr, "tintamo: %s\n", text.c_str());
}

void ScriptHost::AppendToWav(const std::vector<uint8_t>& samples) {
  std::string error;
  wav_->Append(samples.data(), samples.size(), &error);
  if (!error.empty()) Problem(error);
  if (wav_->atLimit() && !wavLimitTold_) {
    wavLimitTold_ = true;
    Problem("tones.wav is full (the WAV format holds " + std::to_string(wav_->dataBytes()) +
            " sample bytes); later sounds are in tones.log only");
  }
}

void ScriptHost::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  // A job the program left open is closed, so that its bytes are kept.
  EndOpenPrinterJob();
  std::string error;
  if (wav_ && !wav_->Close(&error)) Problem(error);
  if (toneLog_) std::fclose(toneLog_);
  if (console_) std::fclose(console_);
  toneLog_ = console_ = nullptr;
}
