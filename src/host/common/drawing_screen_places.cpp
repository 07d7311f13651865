// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/drawing_screen_places.h"

// `button` is not range-checked; kPreviousButton maps to table entry 0.
OverlayRect BarButtonOnScreen(int button) { return OnScreen(kBarButtons[button - kPreviousButton].rect); }
