// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/sound_state.h"

SoundState soundState;
