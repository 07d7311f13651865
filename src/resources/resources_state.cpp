// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/resources_state.h"

// Defines the one object whose fields the header's inline references name.
ResourcesState resourcesState;
