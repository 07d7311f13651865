// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless host: a virtual clock, input from a script, outputs into a
// directory (screenshots, tones.log and tones.wav, printer files,
// console.txt). The same script gives the same outputs byte for byte.
#include <array>
#include <cstdio>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/common/host_base.h"
#include "host/common/picture_drop.h"
#include "host/printing/host_printers.h"
#include "host/script/script.h"
#include "host/script/wav_file.h"

struct ScriptHostOptions {
  std::string outDirectory = ".";
  // Printer sink per port; empty entries get "append:<out>/<port>.prn".
  std::array<std::string, kHostPrinterPorts> printerOutputs;
  std::string paper = "letter";  // the virtual printer's paper
  // Ticks the program has, after the script's end asked it to quit, before
  // the host ends it.
  uint32_t quitGraceTicks = 91;
  // The most sample bytes tones.wav takes (the format's limit; tests make
  // it small).
  uint64_t wavLimitBytes = WavFile::kMaxDataBytes;
};

class ScriptHost : public HostBase {
 public:
  // The virtual clock advances this much at every reading, so that a
  // program that measures time by busy waiting moves on.
  static constexpr uint64_t kMicrosPerReading = 10;
  // A key whose shift state differs from the keys still in the buffer
  // waits for the buffer to empty, at most this long.
  static constexpr uint64_t kKeyWaitLimitMicros = 5'000'000;
  // Exit status when the program did not end after the script.
  static constexpr int kGiveUpStatus = 3;

  // Opens the script anew at its start, each time it is called.
  using ScriptOpener = std::function<std::unique_ptr<std::istream>()>;
  // Checks the whole script and prepares the output directory; the script
  // is then read again, a command at a time, as it runs. Null with `error`
  // when the script is wrong or the outputs cannot be written.
  static std::unique_ptr<ScriptHost> Create(const ScriptOpener& openScript, const ScriptHostOptions& options,
                                            std::string* error);
  static std::unique_ptr<ScriptHost> Create(const std::string& scriptText, const ScriptHostOptions& options,
                                            std::string* error);
  // The script in the file at `path`; a file that cannot be read twice (a
  // pipe) is kept in memory. Null when it cannot be read.
  static ScriptOpener ScriptFile(const std::string& path);
  ~ScriptHost() override;

  uint64_t NowMicros() override;
  void Pump(machine::Machine& machine) override;
  void WaitUntil(machine::Machine& machine, uint64_t deadlineMicros) override;
  bool QuitRequested() override { return quitRequested_; }
  bool KeepRequested() override { return std::exchange(keepRequested_, false); }
  // True when the script moves joystick `stick` (0 A, 1 B) or presses one
  // of its buttons, so that the machine can have it plugged in.
  bool UsesJoystick(int stick) const;
  void Shutdown() override;
  // Image files dropped (`drop`) are added to this book.
  void SetBookDirectory(const std::string& directory) { book_ = directory; }
  PictureDrop& Drop() { return drop_; }
  // The program starts again (on the book a drop changed): its end is
  // no longer asked for, unless the script has ended; `note` says what
  // was added.
  void ProgramRestarted(const std::string& note);

  // Runs when the program has not ended in time after the script's end:
  // by default it tells so on standard error, writes the outputs and ends
  // the process with kGiveUpStatus. Tests replace it.
  std::function<void(const std::string& message)> giveUp;
  // Problems met on the way (a screenshot that could not be written);
  // also told on standard error.
  std::vector<std::string> problems;

 protected:
  ToneFormat SoundFormat() override;
  void PlayTones(const ToneSegment* segments, size_t count, const std::vector<int16_t>& samples,
                 uint64_t totalMicros) override;
  void ShowConsoleRow(int row, const std::string& text) override;
  void ShowNote(const std::string& message, bool failed) override;

 private:
  ScriptHost() = default;
  bool Apply(machine::Machine& machine, const ScriptCommand& command);
  void CheckGiveUp();
  void Screenshot(machine::Machine& machine, const std::string& name);
  void Problem(const std::string& text);
  void AppendToWav(const std::vector<uint8_t>& samples);

  // Reads the next command into current_; false after the last.
  bool ReadNext();

  std::unique_ptr<std::istream> script_;
  std::unique_ptr<ScriptReader> reader_;
  ScriptCommand current_;
  bool haveCurrent_ = false;
  std::array<bool, 2> joystickUsed_{};
  uint64_t nextDueMicros_ = 0;
  uint64_t nowMicros_ = 0;
  bool quitRequested_ = false;
  bool keepRequested_ = false;
  bool scriptEnded_ = false;
  bool shutDown_ = false;
  uint64_t giveUpAtMicros_ = 0;
  uint32_t quitGraceTicks_ = 91;
  uint8_t keyModifiers_ = 0;
  std::string out_;
  FILE* toneLog_ = nullptr;
  FILE* console_ = nullptr;
  std::unique_ptr<WavFile> wav_;
  bool wavLimitTold_ = false;
  uint64_t lastSoundEndMicros_ = 0;
  int jobSequence_ = 0;
  std::string book_;
  PictureDrop drop_;
};
