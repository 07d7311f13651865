#include "host/common/access_layer.h"

#include "host/common/frame_overlay.h"
#include "host/common/pc_input.h"
#include "platform/machine/frame_conversion.h"
#include "platform/machine/machine.h"

void AccessLayer::Configure(const AccessOptions& options, const std::string& bookDirectory) {
  options_ = options;
  dwell_.SetDwellMicros(switchesOn() ? 0 : options.dwellMicros);
  scanner_.Configure(options.switchMode == AccessOptions::SwitchMode::kStep ? SwitchScanner::Mode::kStep
                                                                            : SwitchScanner::Mode::kScan,
                     options.scanStepMicros);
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
  const int shown = PictureOnScreen(pictures_, frame_.data());
  if (shown == picture_) return;
  picture_ = shown;
  targets_.clear();
  if (shown >= 0) {
    targets_ = pictures_[size_t(shown)].regions;
    for (ScanTarget& t : PaletteTargets()) targets_.push_back(std::move(t));
    for (ScanTarget& t : ButtonTargets()) targets_.push_back(std::move(t));
  }
  scanner_.SetCount(int(targets_.size()), 0, now);
  ++version_;
}

void AccessLayer::PressAt(machine::Machine& m, PcInput& input, int x, int y, uint64_t now) {
  input.PointerAt(m, x, y);
  input.MouseButtons(m, 1, true);
  releaseAt_ = now + kPressMicros;
}

void AccessLayer::Choose(machine::Machine& m, PcInput& input, int target, uint64_t now) {
  const ScanTarget& t = targets_[size_t(target)];
  PressAt(m, input, t.pressX, t.pressY, now);
  // After a region the next one, so that a child colours on; after a
  // colour or a button the scan starts again at the first region.
  scanner_.MoveTo(t.kind == ScanTarget::kRegion ? target + 1 : 0, now);
  ++version_;
}

void AccessLayer::Switch(machine::Machine& m, PcInput& input, int which, bool down, uint64_t now) {
  if (!switchesOn()) return;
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

void AccessLayer::Update(machine::Machine& m, PcInput& input, uint64_t now) {
  if (releaseAt_ != 0 && now >= releaseAt_) {
    releaseAt_ = 0;
    input.MouseButtons(m, 1, false);
  }
  if (switchesOn()) {
    Refresh(m, now, false);
    if (scanner_.Advance(now)) ++version_;
  }
  if (dwell_.enabled()) {
    const double before = dwell_.Progress(now);
    const int x = m.mouse.x() / 2, y = m.mouse.y();
    if (releaseAt_ == 0 && dwell_.Observe(x, y, now)) PressAt(m, input, x, y, now);
    // The ring is drawn anew as it closes.
    if (dwell_.Progress(now) != before) ++version_;
  }
}

uint64_t AccessLayer::NextWakeMicros() const {
  uint64_t next = releaseAt_;
  const auto earliest = [&next](uint64_t t) {
    if (t != 0 && (next == 0 || t < next)) next = t;
  };
  earliest(scanner_.NextMoveMicros());
  earliest(dwell_.DueMicros());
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
  if (options_.pointerSize > 1) overlay.LargePointer(x, y, options_.pointerSize);
  if (const double progress = dwell_.Progress(now); progress >= 0) overlay.CountdownRing(x, y, progress);
}
