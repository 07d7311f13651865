// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/input_state.h"

InputState inputState;
