// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/shell_state.h"

ShellState shellState;
