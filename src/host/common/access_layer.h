// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hosts' help for children who cannot aim a mouse (switch scanning,
// dwell presses, a larger pointer) and the teacher's locks (the grown-up
// gate before Esc, Stop and closing; the print limits). It acts only
// through the PC's own mouse and keyboard, as a person would, and draws
// only over the finished frame; where things lie it learns from the book's
// picture files and the drawing screen's geometry.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/common/dwell_clicker.h"
#include "host/common/grownup_gate.h"
#include "host/common/host_settings.h"
#include "host/common/pc_keys.h"
#include "host/common/scan_targets.h"
#include "host/common/switch_scanner.h"

namespace machine {
class Machine;
}
class PcInput;

class AccessLayer {
 public:
  // How long a press the host makes holds the button down.
  static constexpr uint64_t kPressMicros = 50'000;

  void Configure(const HostSettings& settings, const std::string& bookDirectory);
  const AccessOptions& options() const { return settings_.access; }
  const TeacherControls& teacher() const { return settings_.teacher; }
  bool switchesOn() const { return options().switchMode != AccessOptions::SwitchMode::kOff; }
  // Tells why a print or a gate did not go through (the host's note).
  std::function<void(const std::string&)> note;

  // A switch of the host went down or up: 0 the choosing switch (Space,
  // Enter, a pad's first button, a touch), 1 the stepping one.
  void Switch(machine::Machine& m, PcInput& input, int which, bool down, uint64_t now);
  // A key of the host, before it reaches the machine (`ascii` what it
  // types, 0 for none; `modifiers` PcModifier bits). True when the locks
  // took it: the host then leaves it out.
  // `repeat` marks the host's key repeat.
  bool FilterKey(machine::Machine& m, PcKey key, char ascii, uint8_t modifiers, bool down, bool repeat,
                 uint64_t now);
  // The left mouse button at screen pixel (x, y) went down or up; true
  // when the locks took it.
  bool FilterButton(machine::Machine& m, int x, int y, bool down, uint64_t now);
  // The user asked to close the program. True when the gate must be passed
  // first: TakeCloseApproved then says when it was.
  bool FilterClose(uint64_t now);
  bool TakeCloseApproved();
  // A print job ended, for the print limits.
  void PrintFinished(uint64_t now);

  // What is due by now: a press's release, a dwell press, the highlight's
  // next step, the gate's hold. Hosts call it at every pump.
  void Update(machine::Machine& m, PcInput& input, uint64_t now);
  // When Update has something to do next without input (0: nothing).
  uint64_t NextWakeMicros() const;
  // True while a drawing changes by itself (a ring closing).
  bool animating() const { return dwell_.DueMicros() != 0 || gate_.open(); }
  // Draws the overlays over `rgb`, the frame just rendered from `m`.
  void Decorate(const machine::Machine& m, uint8_t* rgb, uint64_t now) const;
  // Changes whenever what Decorate draws changes (other than the frame).
  uint64_t version() const { return version_; }

  // The scanning's current targets (empty off the drawing screen) and the
  // highlighted one; for tests and the page.
  const std::vector<ScanTarget>& targets() const { return targets_; }
  int highlighted() const { return scanner_.current(); }
  // The picture the drawing screen shows (-1: not the drawing screen).
  int pictureShown() const { return picture_; }
  bool gateOpen() const { return gate_.open(); }

 private:
  enum class Guarded : uint8_t { kEsc, kAltQ, kStop, kClose };
  static constexpr uint64_t kRefreshMicros = 14'000;

  // Looks again which picture the screen shows when the screen changed.
  void Refresh(machine::Machine& m, uint64_t now, bool force);
  void PressAt(machine::Machine& m, PcInput& input, int x, int y, uint64_t now);
  void Choose(machine::Machine& m, PcInput& input, int target, uint64_t now);
  void OpenGate(Guarded what, bool holding, uint64_t now);
  void PassGate(machine::Machine& m, PcInput& input, uint64_t now);
  // False with the reason told when a print may not start now.
  bool PrintAllowed(uint64_t now);
  void Tell(const std::string& message);

  HostSettings settings_;
  std::vector<PictureRegions> pictures_;
  std::vector<ScanTarget> targets_;
  int picture_ = -1;
  int lastPicture_ = -1;   // the last picture the drawing screen showed
  int keptHighlight_ = 0;  // where the highlight was on it
  uint64_t seenChange_ = ~0ull;
  uint64_t lastRefreshMicros_ = 0;
  std::vector<uint8_t> frame_;
  SwitchScanner scanner_;
  DwellClicker dwell_;
  GrownUpGate gate_;
  Guarded guarded_ = Guarded::kEsc;
  uint32_t gatesOpened_ = 0;
  bool closeApproved_ = false;
  // After the gate let Esc through, Esc is free until a graphics screen
  // shows again after a text screen (the settings) did.
  bool escFree_ = false;
  bool escFreeLeftDrawing_ = false;
  // A key held through the gate's hold: its repeats and release stay out.
  PcKey swallowKey_ = PcKey::kNone;
  bool heldKeyDown_ = false;         // Esc is down in the gate
  bool swallowRelease_ = false;      // the release of a press the locks took
  std::deque<uint64_t> printsMade_;  // within the last hour
  uint64_t releaseAt_ = 0;           // a press's release is due then (0: none)
  uint64_t version_ = 0;
};
