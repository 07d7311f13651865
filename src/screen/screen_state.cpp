// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/screen_state.h"

ScreenState screenState;
