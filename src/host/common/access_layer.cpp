// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/access_layer.h"

#include "host/common/frame_overlay.h"
#include "host/common/pc_input.h"
#include "host/text/translation.h"
#include "platform/machine/frame_conversion.h"
#include "platform/machine/machine.h"

namespace {

constexpr uint64_t kHourMicros = 3'600'000'000;

std::string Seconds(uint64_t micros) { return std::to_string((micros + 999'999) / 1'000'000); }

}  // namespace

void AccessLayer::Configure(const HostSettings& settings, const std::string& bookDirectory) {
  settings_ = settings;
  dwell_.SetDwellMicros(switchesOn() ? 0 : options().dwellMicros);
  scanner_.Configure(options().switchMode == AccessOptions::SwitchMode::kStep ? SwitchScanner::Mode::kStep
                                                                              : SwitchScanner::Mode::kScan,
                     options().scanStepMicros);
  pictures_.clear();
  if (switchesOn()) pictures_ = LoadBookPictures(bookDirectory);
  frame_.assign(size_t(machine::kFramePixels) * 3, 0);
  seenChange_ = ~0ull;
  ++version_;
}

void AccessLayer::Refresh(machine::Machine& m, uint64_t now, bool force) {
  if (!switchesOn() || m.video.ChangeCount() == seenChange_) return;
  // A fill changes the screen at every step; one look a frame is enough.
  if (!force && now - lastRefreshMicros_ < kRefreshMicros) return;
  lastRefreshMicros_ = now;
  seenChange_ = m.video.ChangeCount();
  m.video.RenderFrame(frame_.data());
  // The settings and the title pages are text screens: no drawing screen.
  const int shown = m.video.InTextMode() ? -1 : PictureOnScreen(pictures_, frame_.data(), picture_);
  if (shown == picture_) return;
  // The same picture back after a moment away (a question over it) keeps
  // the highlight where it was.
  const bool back = shown >= 0 && shown == lastPicture_;
  if (picture_ >= 0) keptHighlight_ = scanner_.current();
  picture_ = shown;
  if (shown >= 0) lastPicture_ = shown;
  targets_.clear();
  if (shown >= 0 && switchesOn()) {
    targets_ = pictures_[size_t(shown)].regions;
    for (ScanTarget& t : PaletteTargets()) targets_.push_back(std::move(t));
    for (ScanTarget& t : ButtonTargets()) targets_.push_back(std::move(t));
  }
  scanner_.SetCount(int(targets_.size()), back ? keptHighlight_ : 0, now);
  ++version_;
}

void AccessLayer::Tell(const std::string& message) {
  if (note) note(message);
}

void AccessLayer::PressAt(machine::Machine& m, PcInput& input, int x, int y, uint64_t now) {
  input.PointerAt(m, x, y);
  input.MouseButtons(m, 1, true);
  releaseAt_ = now + kPressMicros;
}

void AccessLayer::Choose(machine::Machine& m, PcInput& input, int target, uint64_t now) {
  const ScanTarget& t = targets_[size_t(target)];
  // A switch is held to the same locks as the mouse.
  if (FilterButton(m, t.pressX, t.pressY, true, now)) {
    swallowRelease_ = false;
  } else {
    PressAt(m, input, t.pressX, t.pressY, now);
  }
  // After a region the next one, so that a child colours on; after a
  // colour or a button the scan starts again at the first region.
  scanner_.MoveTo(t.kind == ScanTarget::kRegion ? target + 1 : 0, now);
  ++version_;
}

void AccessLayer::Switch(machine::Machine& m, PcInput& input, int which, bool down, uint64_t now) {
  if (!switchesOn() || gate_.open()) return;
  Refresh(m, now, true);
  if (targets_.empty()) {
    // Off the drawing screen (title pages, questions, the setup): the
    // choosing switch is Return.
    if (which == 0 && down) input.KeyDown(m, PcKey::kEnter);
    return;
  }
  const int before = scanner_.current();
  if (const auto chosen = scanner_.Switch(which, down, now)) Choose(m, input, *chosen, now);
  if (scanner_.current() != before) ++version_;
}

void AccessLayer::OpenGate(Guarded what, bool holding, uint64_t now) {
  guarded_ = what;
  // The sum differs from gate to gate and from run to run of the window.
  gate_.Open(now, uint32_t(now / 1000) ^ (++gatesOpened_ * 7919u), holding);
  ++version_;
}

void AccessLayer::PassGate(machine::Machine& m, PcInput& input, uint64_t now) {
  switch (guarded_) {
    case Guarded::kEsc:
      input.KeyDown(m, PcKey::kEsc);
      escFree_ = true;
      escFreeLeftDrawing_ = false;
      break;
    case Guarded::kAltQ:
      input.SetHeldKeys(m, kAltHeld);
      input.KeyDown(m, PcKey::kQ);
      input.SetHeldKeys(m, 0);
      break;
    case Guarded::kStop: {
      const OverlayRect r = StopButtonBox();
      PressAt(m, input, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2, now);
      break;
    }
    case Guarded::kClose:
      closeApproved_ = true;
      break;
  }
}

bool AccessLayer::PrintAllowed(uint64_t now) {
  const TeacherControls& t = teacher();
  if (t.noPrint) {
    Tell(Tr("Printing is switched off on this computer."));
    return false;
  }
  while (!printsMade_.empty() && now - printsMade_.front() >= kHourMicros) printsMade_.pop_front();
  if (t.printLimitPerHour > 0 && int(printsMade_.size()) >= t.printLimitPerHour) {
    // English keeps one form for every count; other languages take theirs.
    const unsigned long minutes = (printsMade_.front() + kHourMicros - now) / 60'000'000 + 1;
    Tell(TrFormat(
        "No more printing for now: %s. The next one in %s.",
        TrCount("%lu printouts an hour", "%lu printouts an hour", (unsigned long)t.printLimitPerHour).c_str(),
        TrCount("%lu minutes", "%lu minutes", minutes).c_str()));
    return false;
  }
  if (t.printDelayMicros > 0 && !printsMade_.empty() && now - printsMade_.back() < t.printDelayMicros) {
    const unsigned long seconds = std::stoul(Seconds(printsMade_.back() + t.printDelayMicros - now));
    Tell(TrFormat("The next printout in %s.", TrCount("%lu seconds", "%lu seconds", seconds).c_str()));
    return false;
  }
  return true;
}

void AccessLayer::PrintFinished(uint64_t now) { printsMade_.push_back(now); }

bool AccessLayer::FilterKey(machine::Machine& m, PcKey key, char ascii, uint8_t modifiers, bool down,
                            bool repeat, uint64_t now) {
  if (swallowKey_ != PcKey::kNone && key == swallowKey_) {
    if (!down) swallowKey_ = PcKey::kNone;
    return true;
  }
  if (gate_.open()) {
    if (repeat) return true;
    if (key == PcKey::kEsc) {
      heldKeyDown_ = down;
      gate_.Hold(down, now);
    } else if (down) {
      gate_.Typed(key == PcKey::kEnter ? '\r' : key == PcKey::kBackspace ? '\b' : ascii ? ascii : '?', now);
    }
    ++version_;
    return true;
  }
  if (!down) return false;
  const TeacherControls& t = teacher();
  const bool alt = (modifiers & kPcAlt) != 0;
  if (key == PcKey::kEsc && modifiers == 0 && (t.settingsLocked || t.kiosk)) {
    if (escFree_) return false;
    if (repeat) return true;
    OpenGate(Guarded::kEsc, true, now);
    heldKeyDown_ = true;
    return true;
  }
  if (alt && key == PcKey::kQ && t.kiosk) {
    OpenGate(Guarded::kAltQ, false, now);
    return true;
  }
  // Alt+P prints on the drawing screen only, whose screens are never text.
  if (alt && key == PcKey::kP && !m.video.InTextMode() && !PrintAllowed(now)) return true;
  return false;
}

bool AccessLayer::FilterButton(machine::Machine& m, int x, int y, bool down, uint64_t now) {
  if (gate_.open()) {
    gate_.Hold(down, now);
    if (!down) swallowRelease_ = false;
    ++version_;
    return true;
  }
  if (!down) {
    const bool swallow = swallowRelease_;
    swallowRelease_ = false;
    return swallow;
  }
  // The bar's buttons are on the drawing screen, never on a text screen
  // (the title pages, the settings); the picture files are not needed for
  // it, so a book in one archive is guarded too.
  if (m.video.InTextMode()) return false;
  if (teacher().kiosk && StopButtonBox().Contains(x, y)) {
    OpenGate(Guarded::kStop, true, now);
    swallowRelease_ = true;
    return true;
  }
  if (PrintButtonBox().Contains(x, y) && !PrintAllowed(now)) {
    swallowRelease_ = true;
    return true;
  }
  return false;
}

bool AccessLayer::FilterClose(uint64_t now) {
  if (!teacher().kiosk) return false;
  if (!gate_.open()) OpenGate(Guarded::kClose, false, now);
  return true;
}

bool AccessLayer::TakeCloseApproved() {
  const bool approved = closeApproved_;
  closeApproved_ = false;
  return approved;
}

void AccessLayer::Update(machine::Machine& m, PcInput& input, uint64_t now) {
  // Esc, let through into the settings (a text screen), is locked again
  // when the drawing screen is back.
  if (escFree_) {
    if (m.video.InTextMode())
      escFreeLeftDrawing_ = true;
    else if (escFreeLeftDrawing_)
      escFree_ = false;
  }
  if (releaseAt_ != 0 && now >= releaseAt_) {
    releaseAt_ = 0;
    input.MouseButtons(m, 1, false);
  }
  if (gate_.open()) {
    switch (gate_.Update(now)) {
      case GrownUpGate::Result::kPassed:
        if (heldKeyDown_) swallowKey_ = PcKey::kEsc;
        PassGate(m, input, now);
        ++version_;
        break;
      case GrownUpGate::Result::kRefused:
        ++version_;
        break;
      case GrownUpGate::Result::kWaiting:
        if (gate_.HoldProgress(now) >= 0) ++version_;  // its ring closes
        break;
    }
  }
  if (switchesOn()) {
    Refresh(m, now, false);
    if (!gate_.open() && scanner_.Advance(now)) ++version_;
  }
  if (dwell_.enabled() && !gate_.open()) {
    const double before = dwell_.Progress(now);
    // The host's own pointer (a head pointer, an eye-gaze mouse): the
    // program's moves of it, at the start of a screen, choose nothing.
    const int x = input.pointerX(), y = input.pointerY();
    if (input.hostMovedPointer() && releaseAt_ == 0 && dwell_.Observe(x, y, now) &&
        !FilterButton(m, x, y, true, now))
      PressAt(m, input, x, y, now);
    // The ring is drawn anew as it closes.
    if (dwell_.Progress(now) != before) ++version_;
  }
}

uint64_t AccessLayer::NextWakeMicros() const {
  uint64_t next = releaseAt_;
  const auto earliest = [&next](uint64_t t) {
    if (t != 0 && (next == 0 || t < next)) next = t;
  };
  if (!gate_.open()) earliest(scanner_.NextMoveMicros());
  earliest(dwell_.DueMicros());
  earliest(gate_.NextChangeMicros());
  return next;
}

void AccessLayer::Decorate(const machine::Machine& m, uint8_t* rgb, uint64_t now) const {
  FrameOverlay overlay(rgb);
  if (switchesOn() && !targets_.empty()) {
    const ScanTarget& t = targets_[size_t(scanner_.current())];
    if (t.kind == ScanTarget::kRegion)
      overlay.OutlineArea(t.spans);
    else
      overlay.Outline(t.box);
  }
  const int x = m.mouse.x() / 2, y = m.mouse.y();
  // The text screens (the settings, the title pages) have no pointer.
  if (options().pointerSize > 1 && !m.video.InTextMode()) overlay.LargePointer(x, y, options().pointerSize);
  if (const double progress = dwell_.Progress(now); progress >= 0) overlay.CountdownRing(x, y, progress);
  if (gate_.open()) {
    overlay.TextBox(gate_.Lines(), m.config().codePage);
    if (const double hold = gate_.HoldProgress(now); hold >= 0)
      overlay.CountdownRing(machine::kFrameWidth / 2, machine::kFrameHeight / 2 + 30, hold);
  }
}
