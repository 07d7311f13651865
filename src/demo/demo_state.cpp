// SPDX-License-Identifier: GPL-3.0-or-later
#include "demo/demo_state.h"

DemoState demoState;
