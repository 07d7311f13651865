// SPDX-License-Identifier: GPL-3.0-or-later
#include "colouring/colouring_state.h"

// Defines the one state object that the folder's reference names share.
ColouringState colouringState;
