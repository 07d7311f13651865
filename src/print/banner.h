// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// Prints `text` (zero-terminated) in the banner font, running down the
// paper, magnified by the loaded profile's factors at `bannerScale` (1 small,
// 2 medium, 3 large). Returns 0, 27 after Escape or 28 when the printer sink
// failed. The profile must be loaded and its initSequence sent.
int16_t PrintBanner(const char* text, int16_t bannerScale);
