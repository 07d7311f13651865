// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing over the finished 320 x 200 RGB frame, never into the emulated
// screen: the large pointer, the dwell ring, the scanning highlight and the
// grown-up gate's box. Everything is drawn in black and white side by side,
// so that it shows on every colour of every display mode.
#include <cstdint>
#include <string>
#include <vector>

struct OverlayRect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // screen pixels, both corners included
  constexpr bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  bool operator==(const OverlayRect&) const = default;
};

// A span of screen row `y`, x1..x2 included.
struct OverlaySpan {
  int y, x1, x2;
};

class FrameOverlay {
 public:
  // `rgb` holds 320 x 200 pixels, three bytes each.
  explicit FrameOverlay(uint8_t* rgb) : rgb_(rgb) {}

  // A black ring with a white ring inside it, around the rectangle.
  void Outline(const OverlayRect& r);
  // The area's (its spans') pixels within two of its border, in black and
  // white dashes.
  void OutlineArea(const std::vector<OverlaySpan>& spans);
  // The crayon with its tip at (x, y), each of its pixels `scale` pixels
  // square: white with a black border and a white edge around that.
  void LargePointer(int x, int y, int scale);
  // A ring around (x, y) that closes clockwise from the top as `fraction`
  // goes from 0 to 1.
  void CountdownRing(int x, int y, double fraction);
  // Lines of text (UTF-8) in a box at the middle of the screen, drawn in
  // `codePage`'s font.
  void TextBox(const std::vector<std::string>& lines, uint16_t codePage);

  void Put(int x, int y, uint8_t value);

 private:
  uint8_t* rgb_;
};
