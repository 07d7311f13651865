// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <deque>

#include "platform/machine/machine_config.h"

namespace machine {

// The mouse driver's state: position on its virtual scale (x 0..639 in the
// 320-pixel modes), ranges, buttons, and the mask of the events the
// program's handler (kept by the platform) is called for.
// Host movement and button changes become condition events, which the
// platform hands to the handler at its entry points.
class MouseState {
 public:
  struct Event {
    uint16_t conditions;
    uint16_t buttons;
    uint16_t x;
    uint16_t y;
  };

  explicit MouseState(const MachineConfig& config);
  void Reset(uint16_t* status, uint16_t* buttonCount);
  void SetPosition(int x, int y);
  void SetHorizontalRange(int minimum, int maximum);
  void SetVerticalRange(int minimum, int maximum);
  // The driver's part of installing an event handler: whether there is one,
  // the conditions it is called for, and the old handler's events dropped.
  void SetHandler(bool installed, uint16_t mask);

  // From the host: the pointer at screen pixel (x, y) of the 320 x 200 screen.
  void HostMoveTo(int screenX, int screenY);
  // From the host: button bit 0 left, 1 right, 2 middle.
  void HostButtons(uint16_t buttons);

  int x() const { return x_; }
  int y() const { return y_; }
  uint16_t buttons() const { return buttons_; }
  uint16_t mask() const { return mask_; }
  bool HasEvents() const { return !events_.empty(); }
  bool PopEvent(Event* event);

 private:
  void Clamp();
  void Queue(uint16_t conditions);

  MousePresence presence_;
  uint16_t buttonCount_;
  int x_ = 320, y_ = 100;
  int minX_ = 0, maxX_ = 639, minY_ = 0, maxY_ = 199;
  uint16_t buttons_ = 0;
  uint16_t mask_ = 0;
  bool handlerInstalled_ = false;
  std::deque<Event> events_;
};

}  // namespace machine
