#pragma once
// The hosts' help for children who cannot aim a mouse: switch scanning,
// dwell presses and a larger pointer. It acts only through the PC's own
// mouse and keyboard, as a person would, and draws only over the finished
// frame; where things lie it learns from the book's picture files and the
// drawing screen's geometry.
#include <cstdint>
#include <string>
#include <vector>

#include "host/common/dwell_clicker.h"
#include "host/common/scan_targets.h"
#include "host/common/switch_scanner.h"

namespace machine {
class Machine;
}
class PcInput;

struct AccessOptions {
  enum class SwitchMode : uint8_t { kOff, kScan, kStep };
  SwitchMode switchMode = SwitchMode::kOff;
  uint64_t scanStepMicros = 1'500'000;  // --scan-speed
  uint64_t dwellMicros = 0;             // --dwell; 0 off
  int pointerSize = 1;                  // --pointer-size 1..3
};

class AccessLayer {
 public:
  // How long a press the host makes holds the button down.
  static constexpr uint64_t kPressMicros = 50'000;

  void Configure(const AccessOptions& options, const std::string& bookDirectory);
  const AccessOptions& options() const { return options_; }
  bool switchesOn() const { return options_.switchMode != AccessOptions::SwitchMode::kOff; }

  // A switch of the host went down or up: 0 the choosing switch (Space,
  // Enter, a pad's first button, a touch), 1 the stepping one.
  void Switch(machine::Machine& m, PcInput& input, int which, bool down, uint64_t now);
  // What is due by now: a press's release, a dwell press, the highlight's
  // next step. Hosts call it at every pump.
  void Update(machine::Machine& m, PcInput& input, uint64_t now);
  // When Update has something to do next without input (0: nothing).
  uint64_t NextWakeMicros() const;
  // Draws the overlays over `rgb`, the frame just rendered from `m`.
  void Decorate(const machine::Machine& m, uint8_t* rgb, uint64_t now) const;
  // True while a drawing changes by itself (the dwell ring closing).
  bool animating() const { return dwell_.DueMicros() != 0; }
  // Changes whenever what Decorate draws changes (other than the frame).
  uint64_t version() const { return version_; }

  // The scanning's current targets (empty off the drawing screen) and the
  // highlighted one; for tests and the page.
  const std::vector<ScanTarget>& targets() const { return targets_; }
  int highlighted() const { return scanner_.current(); }
  // The picture the drawing screen shows (-1: not the drawing screen).
  int pictureShown() const { return picture_; }

 private:
  // Looks again which picture the screen shows when the screen changed.
  void Refresh(machine::Machine& m, uint64_t now, bool force);
  static constexpr uint64_t kRefreshMicros = 14'000;
  uint64_t lastRefreshMicros_ = 0;
  void PressAt(machine::Machine& m, PcInput& input, int x, int y, uint64_t now);
  void Choose(machine::Machine& m, PcInput& input, int target, uint64_t now);

  AccessOptions options_;
  std::vector<PictureRegions> pictures_;
  std::vector<ScanTarget> targets_;
  int picture_ = -1;
  uint64_t seenChange_ = ~0ull;
  std::vector<uint8_t> frame_;
  SwitchScanner scanner_;
  DwellClicker dwell_;
  uint64_t releaseAt_ = 0;  // a press's release is due then (0: none)
  uint64_t version_ = 0;
};
