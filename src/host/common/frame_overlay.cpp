// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/frame_overlay.h"

#include <algorithm>
#include <cmath>

#include "host/common/screen_notice.h"
#include "platform/machine/frame_conversion.h"

namespace {

using machine::kFrameHeight;
using machine::kFrameWidth;

constexpr uint8_t kBlack = 0;
constexpr uint8_t kWhite = 255;

// The crayon, tip at the top left: '#' its body.
constexpr const char* kCrayon[] = {
    "##.........", "###........", ".####......", "..####.....", "...####....", "....####...",
    ".....####..", "......####.", ".......####", "........###", ".........#.",
};
// Both the width and the height of the art: kCrayon needs this many rows, each with this many
// characters.
constexpr int kCrayonSize = 11;

// Places outside the art count as empty. The bounds are tested before the array is read, so
// callers may probe around the crayon freely.
bool CrayonAt(int col, int row) {
  return col >= 0 && row >= 0 && col < kCrayonSize && row < kCrayonSize && kCrayon[row][col] == '#';
}

// Distance in art pixels to the crayon (0 inside, 1 its border ring, 2 the
// edge beyond), for the outline.
int CrayonDistance(int col, int row) {
  if (CrayonAt(col, row)) return 0;
  // 3 stands for farther than the outline reaches. Diagonal steps count as one, so (-1, -1) is at
  // distance 1 from the tip at (0, 0), and (-2, -2) at distance 2.
  int best = 3;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (CrayonAt(col + dx, row + dy)) best = std::min(best, std::max(std::abs(dx), std::abs(dy)));
  return best;
}

}  // namespace

// Clips to the frame, so the shapes drawn through it may hang over any edge. The frame has three
// bytes a pixel, and all three get the same value, which gives a grey.
void FrameOverlay::Put(int x, int y, uint8_t value) {
  if (x < 0 || y < 0 || x >= kFrameWidth || y >= kFrameHeight) return;
  uint8_t* p = rgb_ + (size_t(y) * kFrameWidth + size_t(x)) * 3;
  p[0] = p[1] = p[2] = value;
}

// Draws a black ring one pixel outside the rectangle, then a white one on its own border pixels:
// for x from 10 to 20, black falls at 9 and 21, white at 10 and 20.
void FrameOverlay::Outline(const OverlayRect& r) {
  for (int ring = 0; ring < 2; ++ring) {
    const uint8_t v = ring == 0 ? kBlack : kWhite;
    const int x1 = r.x1 - 1 + ring, y1 = r.y1 - 1 + ring, x2 = r.x2 + 1 - ring, y2 = r.y2 + 1 - ring;
    for (int x = x1; x <= x2; ++x) Put(x, y1, v), Put(x, y2, v);
    for (int y = y1; y <= y2; ++y) Put(x1, y, v), Put(x2, y, v);
  }
}

void FrameOverlay::OutlineArea(const std::vector<OverlaySpan>& spans) {
  if (spans.empty()) return;
  // A mask of the area over its bounding box (two pixels more each side),
  // then its border, two pixels deep, in black and white dashes.
  int x1 = kFrameWidth, y1 = kFrameHeight, x2 = -1, y2 = -1;
  for (const OverlaySpan& s : spans)
    x1 = std::min(x1, s.x1), x2 = std::max(x2, s.x2), y1 = std::min(y1, s.y), y2 = std::max(y2, s.y);
  // The margin lets the neighbour tests below look two pixels past the area without leaving the
  // mask.
  x1 -= 2, y1 -= 2, x2 += 2, y2 += 2;
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  std::vector<uint8_t> inside(size_t(w) * size_t(h), 0);
  for (const OverlaySpan& s : spans)
    std::fill_n(inside.begin() + (s.y - y1) * w + (s.x1 - x1), s.x2 - s.x1 + 1, uint8_t(1));
  const auto in = [&](int x, int y) { return inside[size_t(y - y1) * size_t(w) + size_t(x - x1)] != 0; };
  for (int y = y1 + 2; y <= y2 - 2; ++y)
    for (int x = x1 + 2; x <= x2 - 2; ++x) {
      if (!in(x, y)) continue;
      bool edge = false;
      // A pixel belongs to the border when a place one or two steps left, right, up or down is
      // outside the area, so the line lies within the area itself.
      for (int d = 1; d <= 2 && !edge; ++d)
        edge = !(in(x - d, y) && in(x + d, y) && in(x, y - d) && in(x, y + d));
      // The colour changes every three pixels along a row or column: x + y of 0 to 2 is black, 3
      // to 5 white.
      if (edge) Put(x, y, ((x + y) / 3) % 2 ? kWhite : kBlack);
    }
}

// The tip's art pixel (0, 0) has its top left corner at (x, y), and the outline reaches two art
// pixels beyond it. Scales below 1 are drawn as 1.
void FrameOverlay::LargePointer(int x, int y, int scale) {
  scale = std::max(scale, 1);
  // Art pixels from -2 (the outline beyond the tip) to the crayon's end + 2.
  for (int row = -2; row < kCrayonSize + 2; ++row)
    for (int col = -2; col < kCrayonSize + 2; ++col) {
      // Distance 0 is the white body, 1 the black ring and 2 a white edge, so the pointer shows on
      // dark and light pictures alike.
      const int d = CrayonDistance(col, row);
      if (d > 2) continue;
      const uint8_t v = d == 1 ? kBlack : kWhite;
      for (int sy = 0; sy < scale; ++sy)
        for (int sx = 0; sx < scale; ++sx) Put(x + col * scale + sx, y + row * scale + sy, v);
    }
}

void FrameOverlay::CountdownRing(int x, int y, double fraction) {
  constexpr double kPi = 3.14159265358979323846;
  constexpr int kRadius = 9;
  fraction = std::clamp(fraction, 0.0, 1.0);
  for (int dy = -kRadius - 1; dy <= kRadius + 1; ++dy)
    for (int dx = -kRadius - 1; dx <= kRadius + 1; ++dx) {
      const double r = std::sqrt(double(dx * dx + dy * dy));
      // Keeps a band with radii from 6.5 to 9.5, leaving the picture under the pointer visible.
      if (r < kRadius - 2.5 || r > kRadius + 0.5) continue;
      // Clockwise from the top: 0 at twelve o'clock.
      double angle = std::atan2(double(dx), double(-dy)) / (2 * kPi);
      // atan2 gives negative angles for the left half: nine o'clock comes out as -0.25 and becomes
      // 0.75.
      if (angle < 0) angle += 1;
      const bool outer = r > kRadius - 1;
      if (angle <= fraction)
        Put(x + dx, y + dy, outer ? kBlack : kWhite);
      else if (outer && (dx + dy) % 3 == 0)
        Put(x + dx, y + dy, kBlack);  // a dotted track for what is still to come
    }
}

void FrameOverlay::TextBox(const std::vector<std::string>& lines, uint16_t codePage) {
  std::vector<std::string> bytes;
  bytes.reserve(lines.size());
  for (const std::string& line : lines) bytes.push_back(NoticeBytes(line, codePage));
  const NoticeImage image = DrawNoticeImage(bytes, 1, codePage);
  const int left = (kFrameWidth - image.width) / 2;
  // A box larger than the frame gets a negative left or top; the bounds test in the loop then cuts
  // it evenly on both sides.
  const int top = (kFrameHeight - image.height) / 2;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* s = image.rgba.data() + (size_t(y) * size_t(image.width) + size_t(x)) * 4;
      const int fx = left + x, fy = top + y;
      if (fx < 0 || fy < 0 || fx >= kFrameWidth || fy >= kFrameHeight) continue;
      uint8_t* p = rgb_ + (size_t(fy) * kFrameWidth + size_t(fx)) * 3;
      // Blends by the image's alpha: 255 replaces the frame's pixel, 0 leaves it as it was.
      for (int c = 0; c < 3; ++c) p[c] = uint8_t((s[c] * s[3] + p[c] * (255 - s[3])) / 255);
    }
  // Drawn last, because the white ring covers the image's outermost pixels.
  Outline({left, top, left + image.width - 1, top + image.height - 1});
}
