// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/press_targets.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kFrameWidth = 320;

// The palette on the screen, and the pitch of its cells: each column is 18
// pixels wide and each row 13 high, the last column and the lower row
// taking what is left.
constexpr PressRect kPalette{102, 169, 246, 195};
constexpr int kCellPitchX = 18;
constexpr int kCellPitchY = 13;

constexpr std::array<PressTarget, kPressTargetCount> MakeTargets() {
  std::array<PressTarget, kPressTargetCount> t{};
  // The bar buttons, left to right: rectangle on the screen.
  constexpr PressRect kBar[6] = {{20, 4, 43, 22},   {46, 4, 69, 22},   {72, 4, 127, 22},
                                 {130, 4, 185, 22}, {188, 4, 243, 22}, {248, 4, 299, 22}};
  size_t i = 0;
  for (int b = 0; b < 6; ++b) t[i++] = {PressTarget::kButton, b + 1, kBar[b]};
  for (int cell = 0; cell < 16; ++cell) {
    const int column = cell / 2;
    const int row = cell % 2;
    const int x1 = kPalette.x1 + kCellPitchX * column;
    const int y1 = kPalette.y1 + kCellPitchY * row;
    const int x2 = column == 7 ? kPalette.x2 : x1 + kCellPitchX - 1;
    const int y2 = row == 1 ? kPalette.y2 : y1 + kCellPitchY - 1;
    t[i++] = {PressTarget::kPaletteCell, cell, {x1, y1, x2, y2}};
  }
  t[i++] = {PressTarget::kMix, 0, {282, 169, 299, 195}};
  return t;
}

constexpr std::array<PressTarget, kPressTargetCount> kTargets = MakeTargets();

bool Inside(const PressRect& r, int x, int y) { return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2; }

// The squared distance from (x, y) to the rectangle, and its nearest point.
int DistanceSquared(const PressRect& r, int x, int y, PressPoint* nearest) {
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
bool OutlineIs(const uint8_t* rgb, const PressRect& r, const uint8_t* colour) {
  for (int x = r.x1; x <= r.x2; ++x)
    if (!SameColour(Pixel(rgb, x, r.y1), colour) || !SameColour(Pixel(rgb, x, r.y2), colour)) return false;
  for (int y = r.y1; y <= r.y2; ++y)
    if (!SameColour(Pixel(rgb, r.x1, y), colour) || !SameColour(Pixel(rgb, r.x2, y), colour)) return false;
  return true;
}

}  // namespace

const std::array<PressTarget, kPressTargetCount>& PressTargets() { return kTargets; }

const PressTarget* TargetAt(int x, int y) {
  for (const PressTarget& t : kTargets)
    if (Inside(t.rect, x, y)) return &t;
  return nullptr;
}

std::optional<PressPoint> NearMissPress(int x, int y) {
  if (TargetAt(x, y) || Inside(kPictureOnScreen, x, y) || Inside(kTitleBoxOnScreen, x, y))
    return std::nullopt;
  const int reach = kNearMissReach * kNearMissReach;
  int best = reach + 1;
  PressPoint at{};
  for (const PressTarget& t : kTargets) {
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
  for (const PressTarget& candidate : kTargets) {
    if (candidate.kind == PressTarget::kPaletteCell) continue;
    const uint8_t* frame = Pixel(rgb, candidate.rect.x1, candidate.rect.y1);
    int boxes = 0;
    for (const PressTarget& t : kTargets)
      if (t.kind != PressTarget::kPaletteCell && OutlineIs(rgb, t.rect, frame)) ++boxes;
    if (boxes < kBoxesNeeded) continue;
    int gaps = 0;
    for (size_t b = 0; b + 1 < 6; ++b) {
      const int mid = (kTargets[b].rect.y1 + kTargets[b].rect.y2) / 2;
      bool background = true;
      for (int x = kTargets[b].rect.x2 + 1; x < kTargets[b + 1].rect.x1; ++x)
        background = background && !SameColour(Pixel(rgb, x, mid), frame);
      if (background) ++gaps;
    }
    return gaps >= kGapsNeeded;
  }
  return false;
}
