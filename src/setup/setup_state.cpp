// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/setup_state.h"

SetupState setupState;
