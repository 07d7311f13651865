// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/print_state.h"

PrintState printState;
