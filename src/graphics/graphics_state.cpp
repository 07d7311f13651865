// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/graphics_state.h"

GraphicsState graphicsState;
