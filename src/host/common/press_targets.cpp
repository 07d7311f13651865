// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/press_targets.h"

#include <algorithm>
#include <cstring>

#include "platform/machine/frame_conversion.h"

namespace {

using machine::kFrameWidth;

// The bar buttons left to right, the palette cells in number order, Mix.
std::array<PressTarget, kPressTargetCount> MakeTargets() {
  std::array<PressTarget, kPressTargetCount> t{};
  size_t i = 0;
  for (int b = kPreviousButton; b <= kOopsButton; ++b)
    t[i++] = {PressTarget::kButton, b, BarButtonOnScreen(b)};
  for (int cell = 0; cell < 16; ++cell) t[i++] = {PressTarget::kPaletteCell, cell, PaletteCellOnScreen(cell)};
  t[i++] = {PressTarget::kMix, 0, kMixOnScreen};
  return t;
}

// The squared distance from (x, y) to the rectangle, and its nearest point.
int DistanceSquared(const OverlayRect& r, int x, int y, PressPoint* nearest) {
  const int nx = std::clamp(x, r.x1, r.x2);
  const int ny = std::clamp(y, r.y1, r.y2);
  if (nearest) *nearest = {nx, ny};
  return (nx - x) * (nx - x) + (ny - y) * (ny - y);
}

const uint8_t* Pixel(const uint8_t* rgb, int x, int y) {
  return rgb + (size_t(y) * kFrameWidth + size_t(x)) * 3;
}

bool SameColour(const uint8_t* a, const uint8_t* b) { return std::memcmp(a, b, 3) == 0; }

// Whether every pixel of the rectangle's outline has the colour `colour`.
bool OutlineIs(const uint8_t* rgb, const OverlayRect& r, const uint8_t* colour) {
  for (int x = r.x1; x <= r.x2; ++x)
    if (!SameColour(Pixel(rgb, x, r.y1), colour) || !SameColour(Pixel(rgb, x, r.y2), colour)) return false;
  for (int y = r.y1; y <= r.y2; ++y)
    if (!SameColour(Pixel(rgb, r.x1, y), colour) || !SameColour(Pixel(rgb, r.x2, y), colour)) return false;
  return true;
}

}  // namespace

const std::array<PressTarget, kPressTargetCount>& PressTargets() {
  static const std::array<PressTarget, kPressTargetCount> targets = MakeTargets();
  return targets;
}

const PressTarget* TargetAt(int x, int y) {
  for (const PressTarget& t : PressTargets())
    if (t.rect.Contains(x, y)) return &t;
  return nullptr;
}

std::optional<PressPoint> NearMissPress(int x, int y) {
  if (TargetAt(x, y) || kPictureOnScreen.Contains(x, y) || kTitleBoxOnScreen.Contains(x, y))
    return std::nullopt;
  const int reach = kNearMissReach * kNearMissReach;
  int best = reach + 1;
  PressPoint at{};
  for (const PressTarget& t : PressTargets()) {
    PressPoint p{};
    const int d = DistanceSquared(t.rect, x, y, &p);
    if (d < best) {
      best = d;
      at = p;
    }
  }
  if (best > reach) return std::nullopt;
  // A finger at the picture's or the title box's edge meant them, not a
  // button farther off; at equal distance the button wins, being small.
  if (DistanceSquared(kPictureOnScreen, x, y, nullptr) < best) return std::nullopt;
  if (DistanceSquared(kTitleBoxOnScreen, x, y, nullptr) < best) return std::nullopt;
  return at;
}

bool ShowsDrawingScreen(const uint8_t* rgb) {
  // The program's pointer may cover a box or two and a gap: most must hold.
  constexpr int kBoxesNeeded = 5;  // of the six buttons and Mix
  constexpr int kGapsNeeded = 3;   // of the five gaps between the buttons
  const auto& targets = PressTargets();
  for (const PressTarget& candidate : targets) {
    if (candidate.kind == PressTarget::kPaletteCell) continue;
    const uint8_t* frame = Pixel(rgb, candidate.rect.x1, candidate.rect.y1);
    int boxes = 0;
    for (const PressTarget& t : targets)
      if (t.kind != PressTarget::kPaletteCell && OutlineIs(rgb, t.rect, frame)) ++boxes;
    if (boxes < kBoxesNeeded) continue;
    int gaps = 0;
    for (size_t b = 0; b + 1 < 6; ++b) {
      const int mid = (targets[b].rect.y1 + targets[b].rect.y2) / 2;
      bool background = true;
      for (int x = targets[b].rect.x2 + 1; x < targets[b + 1].rect.x1; ++x)
        background = background && !SameColour(Pixel(rgb, x, mid), frame);
      if (background) ++gaps;
    }
    return gaps >= kGapsNeeded;
  }
  return false;
}
