// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine/mouse_state.h"

#include <algorithm>

namespace machine {

namespace {
// Condition bits of a press and a release, per button (left, right, middle).
constexpr uint16_t kPressBit[3] = {0x02, 0x08, 0x20};
constexpr uint16_t kReleaseBit[3] = {0x04, 0x10, 0x40};
// Events waiting for the next entry point; movement is merged beyond this.
constexpr size_t kMaxPendingEvents = 64;
}  // namespace

MouseState::MouseState(const MachineConfig& config)
    : presence_(config.mouse), buttonCount_(config.mouseButtons) {}

void MouseState::Reset(uint16_t* status, uint16_t* buttonCount) {
  // An absent driver returns before any state changes; a refusing one reports FFFFh buttons but is
  // still reset below.
  if (presence_ == MousePresence::kAbsent) {
    *status = 0;
    *buttonCount = 0;
    return;
  }
  *status = 0xFFFF;
  *buttonCount = presence_ == MousePresence::kRefusing ? 0xFFFF : buttonCount_;
  handlerInstalled_ = false;
  mask_ = 0;
  events_.clear();
  minX_ = 0;
  maxX_ = 639;
  minY_ = 0;
  maxY_ = 199;
  x_ = 320;
  y_ = 100;
}

void MouseState::SetPosition(int x, int y) {
  x_ = x;
  y_ = y;
  Clamp();
}

void MouseState::SetHorizontalRange(int minimum, int maximum) {
  // The limits may come in either order; std::clamp needs the lower one first, so they are sorted
  // here.
  minX_ = std::min(minimum, maximum);
  maxX_ = std::max(minimum, maximum);
  Clamp();
}

void MouseState::SetVerticalRange(int minimum, int maximum) {
  minY_ = std::min(minimum, maximum);
  maxY_ = std::max(minimum, maximum);
  Clamp();
}

void MouseState::SetHandler(bool installed, uint16_t mask) {
  handlerInstalled_ = installed;
  mask_ = mask;
  events_.clear();
}

void MouseState::Clamp() {
  x_ = std::clamp(x_, minX_, maxX_);
  y_ = std::clamp(y_, minY_, maxY_);
}

void MouseState::HostMoveTo(int screenX, int screenY) {
  const int oldX = x_, oldY = y_;
  // In the 320-pixel modes the driver's virtual screen is 640 units across.
  x_ = screenX * 2;
  y_ = screenY;
  Clamp();
  // The comparison uses the clamped position, so pushing against the edge of the range queues
  // nothing.
  if (x_ != oldX || y_ != oldY) Queue(0x01);
}

void MouseState::HostButtons(uint16_t buttons) {
  buttons &= 7;
  uint16_t conditions = 0;
  // Only changes count, and all changes of one call share one event: going from left held (1) to
  // right held (2) gives 04h | 08h = 0Ch.
  for (int b = 0; b < 3; ++b) {
    const uint16_t bit = uint16_t(1 << b);
    if ((buttons & bit) && !(buttons_ & bit)) conditions |= kPressBit[b];
    if (!(buttons & bit) && (buttons_ & bit)) conditions |= kReleaseBit[b];
  }
  // This must come before Queue, which copies buttons_ into the event as the state after the
  // change.
  buttons_ = buttons;
  if (conditions) Queue(conditions);
}

void MouseState::Queue(uint16_t conditions) {
  // The mask is not applied here, so events are queued whatever conditions the handler asked for.
  if (!handlerInstalled_ || presence_ == MousePresence::kAbsent) return;
  Event e{conditions, buttons_, uint16_t(x_), uint16_t(y_)};
  // Pure movement replaces pending pure movement: the newer position wins.
  if (conditions == 0x01 && !events_.empty() && events_.back().conditions == 0x01) {
    events_.back() = e;
    return;
  }
  // When 64 events wait, the oldest makes room for the new one.
  if (events_.size() >= kMaxPendingEvents) events_.pop_front();
  events_.push_back(e);
}

bool MouseState::PopEvent(Event* event) {
  // With nothing waiting, *event is left untouched.
  if (events_.empty()) return false;
  *event = events_.front();
  events_.pop_front();
  return true;
}

}  // namespace machine
