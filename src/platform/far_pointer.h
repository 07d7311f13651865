// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Far pointers of the program are the machine's real-mode addresses.
#include "platform/machine/far_pointer.h"
