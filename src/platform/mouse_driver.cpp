#include "platform/mouse_driver.h"

#include "platform/platform_state.h"

using namespace platform_detail;

void MouseReset(uint16_t* status, uint16_t* buttons) { M().mouse.Reset(status, buttons); }
void MouseSetPosition(uint16_t x, uint16_t y) { M().mouse.SetPosition(x, y); }
void MouseSetHorizontalRange(uint16_t minimum, uint16_t maximum) {
  M().mouse.SetHorizontalRange(int16_t(minimum), int16_t(maximum));
}
void MouseSetVerticalRange(uint16_t minimum, uint16_t maximum) {
  M().mouse.SetVerticalRange(int16_t(minimum), int16_t(maximum));
}
void MouseSetEventHandler(uint16_t mask, MouseEventHandler handler) { M().mouse.SetHandler(mask, handler); }
