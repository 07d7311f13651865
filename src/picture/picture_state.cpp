// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/picture_state.h"

PictureState pictureState;
